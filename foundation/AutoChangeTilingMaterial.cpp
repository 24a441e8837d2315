/*
 * Rescales one material's tiling once at start, multiplying its scale by object size over
 * baseSize: size 6 by 4 on base 2 by 2 turns (1, 1) into (3, 2).
 */
#include "foundation/AutoChangeTilingMaterial.h"

#include "engine/core/Transform.h"

void AutoChangeTilingMaterial::Start() {
    if (tilingMatId < 0 || baseSize.x == 0 || baseSize.y == 0) return;
    const size_t i = static_cast<size_t>(tilingMatId);
    if (i >= mainTextureScale.size()) mainTextureScale.resize(i + 1, engine::Vector2(1, 1));
    const engine::Vector3 s = transform().localScale();
    engine::Vector2& current = mainTextureScale[i];
    current = engine::Vector2(s.x / baseSize.x * current.x, s.z / baseSize.y * current.y);
}
