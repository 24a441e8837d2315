/*
 * Drives the order timer and the reminder banner from the state of the current shipper station.
 * Update looks the station up every frame, re-subscribes through Follow when it has changed, and
 * shows the timer while an order is open. A due reminder fills the rows in UpdateDataAndShow and
 * raises the banner with SetUp; SetDown lowers it when its time is up or the order closes.
 */
#include "ui/ShipperNoticeExtend.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "progression/ShipperRules.h"
#include "stations/PrefabRegistry.h"
#include "ui/UIController.h"

void ItemNoticeShipper::Fields(engine::FieldVisitor& v) {
    v("iconSprite", iconSprite);
    v("numberOfOrder", numberOfOrder);
}

void ItemNoticeShipper::UpdateItem(const std::string& sprite, const std::string& text) {
    if (iconSprite) iconSprite->sprite = sprite;
    if (numberOfOrder) numberOfOrder->text = text;
}

void ShipperNoticeExtend::Fields(engine::FieldVisitor& v) {
    v("banner", banner);
    v("itemNoticeTemplate", itemNoticeTemplate);
    v("parent", parent);
    v("timer", timer);
    v("timerText", timerText);
    v("existTime", existTime);
    v("scaleTime", scaleTime);
}

void ShipperNoticeExtend::Awake() {
    if (banner) banner->SetActive(false);
    if (timer) timer->SetActive(false);
    if (timer)
        if (auto* b = timer->GetComponent<engine::Button>()) {
            ShipperNoticeExtend* self = this;
            b->onClick.AddListener([self] {
                if (UIController* hud = self->Find<UIController>()) hud->FocusCameraShipper();
            });
        }
}

void ShipperNoticeExtend::Follow(ShipperStation* station) {
    station_ = station;
    // Dropped before the null check, so a station that was replaced or has gone can no longer
    // raise the banner.
    reminderWatch_.Reset();
    if (!station) return;
    ShipperNoticeExtend* self = this;
    reminderWatch_.Connect(*context(), *station, station->reminderDue, [self] {
        // A reminder that arrives while the banner is up is ignored, so it does not restart the
        // countdown.
        if (!self->station_ || !self->station_->OrderOpen() || self->isActive) return;
        self->station_->GetRemainAmount(self->scratch_);
        self->UpdateDataAndShow(self->scratch_);
    });
}

void ShipperNoticeExtend::Update() {
    ShipperStation* station = Find<ShipperStation>();
    if (station != station_) Follow(station);
    const bool open = station && station->OrderOpen();
    if (timer && timer->activeSelf() != open) timer->SetActive(open);
    if (open && timerText) timerText->text = shipper::CountdownText(station->timeLeft);
    if (!open) {
        // Runs on every frame without an open order, which is harmless because SetDown returns at
        // once when the banner is not up.
        SetDown();
        return;
    }
    if (count > 0) {
        // Counts in unscaled time, so the banner also expires while the game's time is slowed or
        // stopped.
        count -= world()->time().unscaledDeltaTime;
        if (count <= 0) SetDown();
    }
}

// Refills the banner from the first row on, reusing rows and making more only when they run out.
// It also restarts the countdown, even if the banner is already up.
void ShipperNoticeExtend::UpdateDataAndShow(const std::vector<ShipperOrderLine>& remaining) {
    for (ItemNoticeShipper* row : itemNoticeList) row->gameObject()->SetActive(false);
    const PrefabRegistry* templates = Find<PrefabRegistry>();
    size_t next = 0;
    for (const ShipperOrderLine& line : remaining) {
        ItemNoticeShipper* row = next < itemNoticeList.size() ? itemNoticeList[next] : nullptr;
        if (!row) {
            engine::Object* o = world()->Instantiate(itemNoticeTemplate, parent ? parent : &transform());
            row = o ? o->GetComponent<ItemNoticeShipper>() : nullptr;
            // A line whose row can't be made is dropped without advancing next, so the row after
            // it leaves no gap.
            if (!row) continue;
            itemNoticeList.push_back(row);
        }
        row->gameObject()->SetActive(true);
        row->UpdateItem(templates ? templates->GetSpriteItem(line.food) : "",
                        "x" + std::to_string(line.count));
        // Rows are placed side by side by index: the third has next = 2 and sits at x = 380.
        if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {kRowWidth * static_cast<float>(next), 0};
        ++next;
    }
    count = existTime;
    SetUp();
}

void ShipperNoticeExtend::SetUp() {
    if (isActive || !banner) return;
    isActive = true;
    // A shrink still running from SetDown would fight over the scale and switch the banner off
    // when it completes.
    engine::Tween::KillTweensOf(&banner->transform);
    // Scaled to zero before it is switched on, so it is not seen at full size before growing.
    banner->transform.SetLocalScale(engine::Vector3(0));
    banner->SetActive(true);
    engine::Tween::Scale(banner->transform, 1.0f, scaleTime)
        .SetEase(engine::EaseType::InOutBack)
        .SetUnscaled();
}

void ShipperNoticeExtend::SetDown() {
    if (!isActive || !banner) return;
    // Cleared as the shrink starts, not when it ends, so a new reminder can raise the banner again
    // while it is still closing.
    isActive = false;
    count = 0;
    engine::Object* b = banner;
    engine::Tween::KillTweensOf(&b->transform);
    engine::Tween::Scale(b->transform, 0.0f, scaleTime)
        .SetEase(engine::EaseType::InBack)
        .SetUnscaled()
        .OnComplete([b] { b->SetActive(false); });
}
