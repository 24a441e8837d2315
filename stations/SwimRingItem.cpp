/*
 * Loads the ring's settings and applies the material its station id selects, as a stored name and,
 * where possible, as a mesh colour.
 */
#include "stations/SwimRingItem.h"

#include "engine/render/MeshRenderer.h"
#include "stations/PrefabRegistry.h"

void SwimRingItem::Fields(engine::FieldVisitor& v) {
    Item::Fields(v);
    v("swimRingStationId", swimRingStationId);
    v("swimRingMesh", swimRingMesh);
}

void SwimRingItem::ChangeTexture() {
    PrefabRegistry* templates = Find<PrefabRegistry>();
    // The negative test must come before the cast to size_t; the default id of -1 leaves the
    // current look unchanged.
    if (!templates || swimRingStationId < 0 ||
        swimRingStationId >= static_cast<int>(templates->swimRingMaterials.size()))
        return;
    material = templates->swimRingMaterials[static_cast<size_t>(swimRingStationId)];
    // Our renderer paints one colour: a material given as "#rrggbb" sets it.
    if (swimRingMesh && !material.empty() && material[0] == '#') {
        // Wrapping the string as a field lets the engine's own field reader parse the colour.
        engine::Json j = material;
        engine::FieldContext ctx;
        engine::Json wrapper = {{"color", j}};
        engine::FieldVisitor reader(wrapper, ctx, "");
        reader("color", swimRingMesh->color);
    }
}
