/*
 * Runs a floor slot that shows a free, paid or locked face and reacts to the player's collider. On
 * the paid face, entering starts the TransferMoney sequence, which calls PayOnce at each tick and
 * ends in Complete. Leaving, or entering another open slot, goes through CancelTransfer. On the
 * free face, the same trigger starts a stay timer that Update counts, leading to an advert and
 * FreeTaken. The flags expandZone and isFree choose the path, so the visible face and the flags
 * have to change together.
 */
#include "stations/UpgradeLocationSlot.h"

#include <algorithm>

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Services.h"
#include "engine/render/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/StringTable.h"
#include "foundation/TaskProgress.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "services/AnalyticsManager.h"
#include "services/GameTuning.h"
#include "stations/ExpandZoneBubble.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MapEconomy.h"
#include "stations/MapPlayer.h"
#include "stations/PrefabRegistry.h"

void UpgradeLocationSlot::Fields(engine::FieldVisitor& v) {
    v("isTransfer", isTransfer);
    v("boxCollider", boxCollider);
    v("WaitBeforeTransfer", WaitBeforeTransfer);
    v("myUpgradeControl", myUpgradeControl);
    v("Price", Price).AtLeast(0);
    v("TransferRate", TransferRate);
    v("PriceText", PriceText);
    v("desc", desc);
    v("descWhenFree", descWhenFree);
    v("iconImage", iconImage);
    v("contactObj", contactObj);
    v("spriteProgress", spriteProgress);
    v("RightRotation", RightRotation);
    v("isFree", isFree);
    v("FreeOption", FreeOption);
    v("PaidOption", PaidOption);
    v("ExpandingZoneReq", ExpandingZoneReq);
    v("RequiredLevel", RequiredLevel);
    v("expandZone", expandZone);
    v("_levelRequired", _levelRequired);
}

void UpgradeLocationSlot::Awake() {
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
    StringTable& strings = StringTable::Of(*world());
    // Relabels the slot when the language changes, but only once SetLabel has run; labelled_
    // remembers which word to look up again.
    languageWatch_.Connect(*context(), strings, strings.languageChanged, [this] {
        if (labelled_ >= 0) SetLabel(labelled_ == 1);
    });
}

void UpgradeLocationSlot::Start() {
    transform().SetEulerAngles(engine::Vector3(0, RightRotation, 0));
}

// --- faces

void UpgradeLocationSlot::ShowFaces(bool free, bool paid, bool locked) {
    if (FreeOption) FreeOption->SetActive(free);
    if (PaidOption) PaidOption->SetActive(paid);
    if (ExpandingZoneReq) ExpandingZoneReq->SetActive(locked);
}

void UpgradeLocationSlot::SetColliderOn(bool on) {
    if (boxCollider) boxCollider->SetEnabled(on);
}

void UpgradeLocationSlot::EnableExpandingZone(int level) {
    // The triggers test expandZone before anything else, so a locked slot takes no money and
    // starts no stay timer, whatever isFree says.
    ShowFaces(false, false, true);
    if (RequiredLevel) RequiredLevel->text = std::to_string(level);
    expandZone = true;
    _levelRequired = level;
}

void UpgradeLocationSlot::StartUpgradeFree() {
    ShowFaces(true, false, false);
    expandZone = false;
    isFree = true;
    // Restarts the offer's countdown at its full length; Update lowers it each frame.
    CountFreeTime = GameTuning::Of(context()).TimeFreeUpgrade;
    SetColliderOn(true);
}

void UpgradeLocationSlot::StartUpgradeNormal() {
    ShowFaces(false, true, false);
    expandZone = false;
    isFree = false;
    // Stops a stay on the free face from carrying on towards an advert.
    count = false;
    SetColliderOn(true);
}

void UpgradeLocationSlot::ShowPrice() {
    if (PriceText) PriceText->text = StringFormats::ShortNumberText(Price);
}

void UpgradeLocationSlot::SetLabel(bool firstBuild) {
    labelled_ = firstBuild ? 1 : 0;
    const std::string& word = StringTable::Text(*world(), firstBuild ? "slot.unlock" : "slot.upgrade");
    if (desc) desc->text = word;
    if (descWhenFree) descWhenFree->text = word;
    if (iconImage && Find<Wallet>()) {
        const auto& icons = Find<Wallet>()->iconOfUpgradeLocation;
        // Icon 0 is for a first build and icon 1 for an upgrade; a shorter list leaves the icon as
        // it was.
        const size_t k = firstBuild ? 0 : 1;
        if (k < icons.size()) iconImage->icon = icons[k];
    }
}

// --- the player on the slot

bool UpgradeLocationSlot::IsPlayer(const engine::Collider* other) {
    return other && other->gameObject()->CompareTag("Player");
}

void UpgradeLocationSlot::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    MapPlayer* player = Find<MapPlayer>();
    if (expandZone) {
        if (player && player->ZoneBubble()) player->ZoneBubble()->UpdateData(_levelRequired);
        return;
    }
    // Only one slot may be the player's current one. If the colliders overlap, the earlier slot is
    // cancelled before this one takes over.
    if (player && player->CurrentUpgradeSlot() && player->CurrentUpgradeSlot() != this)
        player->CurrentUpgradeSlot()->CancelTransfer();
    if (isFree) {
        if (player) player->SetCurrentUpgradeSlot(this);
        count = true;
        return;
    }
    const int money = Find<Wallet>() ? Find<Wallet>()->Money : 0;
    // With an empty wallet nothing starts, and the player has to enter again once there is money.
    if (money <= 0) return;
    if (player) player->SetCurrentUpgradeSlot(this);
    isTransfer = true;
    contactObj = &other->transform();
    // Ends a sequence left from an earlier entry, so that two never charge the same slot at once.
    StopSequence(pending_);
    pending_ = StartSequence(TransferMoney(WaitBeforeTransfer));
}

void UpgradeLocationSlot::OnTriggerExit(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    if (expandZone) {
        MapPlayer* player = Find<MapPlayer>();
        if (player && player->ZoneBubble()) player->ZoneBubble()->Hide();
        return;
    }
    CancelTransfer();
}

void UpgradeLocationSlot::CancelTransfer() {
    MapPlayer* player = Find<MapPlayer>();
    // Clears the player's slot only if it is still this one, since another slot may already have
    // taken its place.
    if (player && player->CurrentUpgradeSlot() == this) player->SetCurrentUpgradeSlot(nullptr);
    if (isFree) {
        count = false;
        countStayFree = 0;
        return;
    }
    // Read before the flag is cleared. Complete also clears isTransfer, so leaving after a normal
    // completion does not complete the slot a second time.
    const bool wasFlowing = isTransfer;
    isTransfer = false;
    StopSequence(pending_);
    pending_ = {};
    // Everything is paid and only the completing tick was pending: complete now, or the paid level is lost.
    if (wasFlowing && Price <= 0 && gameObject()->activeInHierarchy()) Complete();
}

// --- paying in

engine::Sequence UpgradeLocationSlot::TransferMoney(float delay) {
    // The wait lets a player walk across the slot without paying. With a price of 25, a rate of 10
    // and enough money, it then pays 10, 10 and 5 one tick apart, and completes on the tick after
    // the last payment.
    co_await engine::WaitSeconds(delay);
    while (true) {
        // Checked before isTransfer, so a price that has reached zero completes the slot instead
        // of ending the sequence.
        if (Price <= 0) {
            Complete();
            co_return;
        }
        if (!isTransfer) co_return;
        if (!PayOnce()) {
            // The money ran out while the player stayed; trying again at this slower pace resumes
            // the flow when more comes in.
            co_await engine::WaitSeconds(WaitBeforeTransfer);
            continue;
        }
        co_await engine::WaitSeconds(kPaymentTick);
    }
}

bool UpgradeLocationSlot::PayOnce() {
    Wallet* resources = Find<Wallet>();
    currMoney = resources ? resources->Money : 0;
    // Also covers a world without a wallet, so resources is not null below this line.
    if (currMoney <= 0) return false;
    RequestSound(*this, Sound::SpendMoney);
    // Takes the smallest of money, price and rate, so neither the wallet nor the price goes below
    // zero. With a price of 25 and a rate of 10, a wallet of 7 gives 7; with a price of 4 and a
    // wallet of 50, the amount is 4.
    const int amount =
        Price <= TransferRate ? std::min(currMoney, Price) : std::min({currMoney, Price, TransferRate});
    resources->ChangeMoney(-amount, false);
    Price -= amount;
    // Stores the price still owed after each payment, not the sum paid so far.
    if (myUpgradeControl) myUpgradeControl->SaveUpgradeProgress(Price);
    ShowPrice();
    SpawnFlyingMoney();
    if (Find<MapEconomy>() && myUpgradeControl)
        Find<MapEconomy>()->slotPaidInto.Emit(myUpgradeControl->myLocation);
    return true;
}

void UpgradeLocationSlot::SpawnFlyingMoney() const {
    PrefabRegistry* templates = Find<PrefabRegistry>();
    engine::Object* bundle = templates ? templates->GetMoneyTemplate(false) : nullptr;
    if (!bundle) return;
    // The bundle is only for show, as PayOnce has already charged the wallet; its collider is off
    // so that nothing touches it in flight.
    if (auto* c = bundle->GetComponent<engine::Collider>()) c->SetEnabled(false);
    bundle->transform.SetPosition(contactObj ? contactObj->position() : transform().position());
    engine::Tween::Jump(bundle->transform, transform().position(), 3, 1, GlobalStat::moneyJumpTime)
        .SetEase(engine::EaseType::Linear)
        .OnComplete([bundle] { ObjectPoolManager::Unspawn(bundle); });
}

void UpgradeLocationSlot::Complete() {
    isTransfer = false;
    MapPlayer* player = Find<MapPlayer>();
    if (player && player->CurrentUpgradeSlot() == this) player->SetCurrentUpgradeSlot(nullptr);
    if (myUpgradeControl) {
        // The stored remainder is cleared before the level changes, so the old price's progress is
        // not left for the next level.
        myUpgradeControl->SaveUpgradeProgress(0);
        myUpgradeControl->UpdateLocation();
    }
    if (auto* taskProgress = Find<TaskProgress>()) taskProgress->Report(DailyTaskType::UpgradeLocation, 1);
    if (MapEconomy* map = Find<MapEconomy>())
        map->slotFinished.Emit(myUpgradeControl ? myUpgradeControl->myLocation : nullptr, false);
}

// --- the free offer

void UpgradeLocationSlot::Update() {
    if (isFree) {
        CountFreeTime -= world()->time().deltaTime;
        const float offerTime = GameTuning::Of(context()).TimeFreeUpgrade;
        // With an offer of 60 seconds and 45 left, the arc is (60 - 45) / 60 * 360 = 90 degrees
        // and the fill 0.25.
        progressArc = (offerTime - CountFreeTime) / offerTime * 360.0f;
        if (spriteProgress) spriteProgress->fill = std::clamp(progressArc / 360.0f, 0.0f, 1.0f);
        // An expired offer turns into the paid face and drops the current stay, so no advert is
        // offered for it.
        if (CountFreeTime <= 0) {
            isFree = false;
            count = false;
            countStayFree = 0;
            ShowFaces(false, true, false);
            return;
        }
    }
    if (count) {
        countStayFree += world()->time().deltaTime;
        if (countStayFree >= GlobalStat::TimeStayToFreeUpgrade) {
            // Cleared before the advert is requested, so one stay asks only once.
            count = false;
            countStayFree = 0;
            OfferAdvert();
        }
    }
}

void UpgradeLocationSlot::OfferAdvert() {
    UpgradeLocationSlot* self = this;
    // The callback holds a plain pointer to this slot. The claim is kept so that OnDestroy can
    // forfeit the advert before that pointer goes stale.
    advertClaim_ = ShowRewardedAdvert(
        world()->services().ads(), [self] { self->FreeTaken(); }, engine::Action{});
}

void UpgradeLocationSlot::OnDestroy() {
    languageWatch_.Reset();
    ForfeitRewardedAdvert(world()->services().ads(), advertClaim_);
}

// The advert's counterpart to Complete: it raises the level and reports the same task, but leaves
// the wallet alone.
void UpgradeLocationSlot::FreeTaken() {
    // The advert may end after the offer ran out or the slot was completed another way.
    if (!gameObject()->activeInHierarchy() || !myUpgradeControl) return;
    isFree = false;
    myUpgradeControl->SaveUpgradeProgress(0);
    myUpgradeControl->UpdateLocation();
    if (auto* taskProgress = Find<TaskProgress>()) taskProgress->Report(DailyTaskType::UpgradeLocation, 1);
    if (auto* mapEconomy = Find<MapEconomy>())
        mapEconomy->slotFinished.Emit(myUpgradeControl->myLocation, true);
    rewardedAdWatched.Emit(RewardAdFeature::Free_Upgrade);
    if (auto* analytics = Find<AnalyticsManager>()) analytics->LogRewardAds(RewardAdFeature::Free_Upgrade);
    if (auto* mapEconomy = Find<MapEconomy>()) mapEconomy->slotPaidInto.Emit(myUpgradeControl->myLocation);
}
