/*
 * Converts shapes to and from their data names and gives the half sizes used for model bounds and
 * on-screen size.
 */
#include "engine/render/Primitive.h"

namespace engine {

const char* PrimitiveName(Primitive p) {
    const char* n = EnumToName(p);
    return n ? n : "?";
}

// The match is exact, case included; `out` is left untouched on failure.
bool PrimitiveFromName(std::string_view name, Primitive& out) {
    for (const EnumName& n : EnumNames<Primitive>::values)
        if (name == n.name) {
            out = static_cast<Primitive>(n.value);
            return true;
        }
    return false;
}

Vector3 PrimitiveHalfExtents(Primitive p) {
    switch (p) {
        case Primitive::Capsule:
            return {0.5f, 1.0f, 0.5f};
        case Primitive::Plane:
            return {0.5f, 0.0f, 0.5f};
        default:
            return {0.5f, 0.5f, 0.5f};
    }
}

}  // namespace engine
