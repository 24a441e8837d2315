/*
 * Draws a shipper order as a set of reusable food rows and keeps them in step with the stand.
 * ShowFor takes the station, resets the claim state only for a new order and lays out the rows;
 * Update then redraws them until the order is no longer open. HideEndTask drops the station, while
 * the rows stay in popupShipperItems for the next opening.
 */
#include "ui/PopUpShipper.h"

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/ShipperRules.h"
#include "progression/ShipperStation.h"
#include "stations/PrefabRegistry.h"

void PopUpShipperItem::Fields(engine::FieldVisitor& v) {
    v("Icon", Icon);
    v("progressText", progressText);
    v("imageProgress", imageProgress);
    v("IdOfFood", IdOfFood);
}

// The cast keeps the division in float: 3 held of 4 wanted gives "3/4" and a bar at 0.75. A wanted
// count of zero empties the bar instead of dividing by it.
void PopUpShipperItem::Fill(int held, int wanted) {
    if (progressText) progressText->text = std::to_string(held) + "/" + std::to_string(wanted);
    if (imageProgress) imageProgress->fillAmount = wanted > 0 ? static_cast<float>(held) / wanted : 0;
}

void PopUpShipper::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("textMoney", textMoney);
    v("countdown", countdown);
    v("countDownFill", countDownFill);
    v("countDownText", countDownText);
    v("templateParent", templateParent);
    v("rowTemplate", rowTemplate);
}

void PopUpShipper::UpdateState(int amount) {
    AmountToClaim = amount;
    if (textMoney) textMoney->text = StringFormats::ShortNumberText(amount);
}

void PopUpShipper::InitializePopup() {
    const PrefabRegistry* templates = Find<PrefabRegistry>();
    if (!templates) return;
    for (const PriceOfFood& dish : templates->thisMapPrice.listOfPrice) SpawnTemplate(dish.idOfFood);
}

// Finds or creates: a food that already has a row gets the same one back, so calling this on each
// refresh doesn't pile up objects. A new row starts inactive until Refresh needs it. Returns null
// when the layout can't be made or lacks the row component.
PopUpShipperItem* PopUpShipper::SpawnTemplate(EItemId food) {
    for (PopUpShipperItem* row : popupShipperItems)
        if (row->IdOfFood == static_cast<int>(food)) return row;
    engine::Transform* parent = templateParent ? templateParent : &transform();
    engine::Object* o = world()->Instantiate(rowTemplate, parent);
    PopUpShipperItem* row = o ? o->GetComponent<PopUpShipperItem>() : nullptr;
    if (!row) return nullptr;
    row->IdOfFood = static_cast<int>(food);
    const PrefabRegistry* templates = Find<PrefabRegistry>();
    if (row->Icon && templates) row->Icon->sprite = templates->GetSpriteItem(food);
    o->SetActive(false);
    popupShipperItems.push_back(row);
    return row;
}

void PopUpShipper::ShowFor(ShipperStation* shipper) {
    if (!shipper || !shipper->OrderOpen()) return;
    // A finished order still on screen isn't replaced by another one.
    if (MoneyClaimable && IsOpen()) return;
    station = shipper;
    if (shownOrder_ != shipper->orderNumber) {
        // A new order: its reward, and no claim yet.
        shownOrder_ = shipper->orderNumber;
        UpdateState(shipper->amountToClaim);
        MoneyClaimable = false;
    }
    InitializePopup();
    if (countdown) countdown->SetActive(true);
    if (btnClose) btnClose->SetActive(true);
    Refresh();
    shipper->ShowBubble(false);
    Show();
}

// Hides each row first, then turns on those the order lists, so foods left from an earlier order
// disappear. Rows stack downwards at y 0, -150, -300 and so on.
void PopUpShipper::Refresh() {
    if (!station) return;
    int shown = 0;
    for (PopUpShipperItem* row : popupShipperItems) row->gameObject()->SetActive(false);
    for (const ShipperOrderLine& line : station->listPickUp) {
        PopUpShipperItem* row = SpawnTemplate(line.food);
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->Fill(station->getItemCount(line.food), line.count);
        if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {0, -kRowHeight * static_cast<float>(shown)};
        ++shown;
    }
}

void PopUpShipper::Update() {
    // The stand may have gone with its map, or the order ended while the popup was up.
    if (!station || Find<ShipperStation>() != station || !station->OrderOpen()) {
        // Must come before HideEndTask, which clears the station. The pointer is compared with the
        // live stand before it is used, because a stand that went with its map can't be asked.
        if (station && Find<ShipperStation>() == station) MoneyClaimable = station->OrderComplete();
        HideEndTask();
        return;
    }
    Refresh();
    const float exist = station->ExistTime();
    if (countDownText) countDownText->text = shipper::CountdownText(station->timeLeft);
    if (countDownFill) countDownFill->fillAmount = exist > 0 ? station->timeLeft / exist : 0;
}

// Gives the stand its bubble back, which ShowFor had hidden, but only if that stand still exists
// and its order is open.
void PopUpShipper::HideEndTask() {
    StopAllSequences();
    if (station && Find<ShipperStation>() == station && station->OrderOpen()) station->ShowBubble(true);
    for (PopUpShipperItem* row : popupShipperItems) row->gameObject()->SetActive(false);
    station = nullptr;
    BLBasePopUp::HideEndTask();
}
