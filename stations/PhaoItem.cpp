/*
 * Gives a ring the material listed for its station number and, when that material is a colour,
 * paints the mesh with it.
 */
#include "stations/PhaoItem.h"

#include "engine/render/MeshRenderer.h"
#include "foundation/TemplateManager.h"

void PhaoItem::Fields(engine::FieldVisitor& v) {
    Item::Fields(v);
    v("idOfPhaoStation", idOfPhaoStation);
    v("PhaoMesh", PhaoMesh);
}

void PhaoItem::ChangeTexture() {
    TemplateManager* templates = TemplateManager::Instance();
    // A missing store or an unlisted number, such as the default -1, leaves the earlier material
    // and colour in place.
    if (!templates || idOfPhaoStation < 0 ||
        idOfPhaoStation >= static_cast<int>(templates->phaoMaterial.size()))
        return;
    material = templates->phaoMaterial[static_cast<size_t>(idOfPhaoStation)];
    // Our renderer paints one colour: a material given as "#rrggbb" sets it.
    if (PhaoMesh && !material.empty() && material[0] == '#') {
        engine::Json j = material;
        engine::FieldContext ctx;
        // The visitor looks values up by key, so the bare string is wrapped in an object first.
        engine::Json wrapper = {{"color", j}};
        engine::FieldVisitor reader(wrapper, ctx, "");
        reader("color", PhaoMesh->color);
    }
}
