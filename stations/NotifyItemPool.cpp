/*
 * Shows which goods a counter wants by putting the item's icon from the PrefabRegistry on a label
 * and raising pole and icon to a height that grows with the marker's index.
 */
#include "stations/NotifyItemPool.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "foundation/GlobalStat.h"
#include "stations/PrefabRegistry.h"

void NotifyItemPool::Fields(engine::FieldVisitor& v) {
    v("sprite", sprite);
    v("poleSprite", poleSprite);
    v("containerIcon", containerIcon);
}

void NotifyItemPool::SetInfo(EItemId itemId, int index) {
    if (PrefabRegistry* templates = Find<PrefabRegistry>())
        if (sprite) sprite->icon = templates->GetSpriteItem(itemId);
    // One number serves as both the pole's y scale and the icon's local y, so the two rise
    // together; index 0 stands at the start height.
    const float height = GlobalStat::StartPosNotifyItemPool + GlobalStat::SpacingNotifyItemPool * index;
    if (poleSprite) poleSprite->scale.y = height;
    if (containerIcon) containerIcon->transform.SetLocalPosition(engine::Vector3(0, height, 0));
}

void ItemOrderCustomer3D::Fields(engine::FieldVisitor& v) {
    v("itemId", itemId);
    v("countOrder", countOrder);
    v("imgOrder", imgOrder);
    v("txtCount", txtCount);
    v("height3D", height3D);
    v("height2D", height2D);
}
