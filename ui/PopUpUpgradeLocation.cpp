/*
 * Turns one station's upgrade data into stat lines, icons and a gem price, then carries the
 * player's pick back to the station's control. UpdateInfo fills and opens the popup, and
 * currentLocation stays set for as long as a choice is still owed. The choosing methods clear that
 * pointer, set the variant, apply the level and close. HideEndTask relies on the same pointer: if
 * it is still set, closing first makes the default choice.
 */
#include "ui/PopUpUpgradeLocation.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "services/AnalyticsManager.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/Station.h"

namespace {

// A number as a designer wrote it: 3 -> "3", 2.5 -> "2.5".
std::string Num(float a) {
    // %g keeps at most six significant digits and drops trailing zeros, so long fractions come out
    // rounded.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(a));
    return buf;
}
// Rounds down, so a gain of 33.3 reads "33" and no bonus is overstated.
std::string Whole(double a) {
    return std::to_string(static_cast<long long>(std::floor(a)));
}

}  // namespace

void PopUpUpgradeLocation::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("bonus1", bonus1);
    v("bonus2", bonus2);
    v("bonusSpecial", bonusSpecial);
    v("icon", icon);
    v("priceGem", priceGem);
    v("highlight", highlight);
    v("capac", capac);
    v("bot", bot);
    v("speed", speed);
    v("price", price);
    v("tips", tips);
    v("time", time);
    v("imageOfBtnGem", imageOfBtnGem);
    v("buyGemState", buyGemState);
    v("btnPreview", btnPreview);
    v("btnFirstVariant", btnFirstVariant);
    v("btnSecondVariant", btnSecondVariant);
    v("btnSpecialAds", btnSpecialAds);
    v("btnSpecialGem", btnSpecialGem);
}

void PopUpUpgradeLocation::Awake() {
    BLBasePopUp::Awake();
    // k is captured by value, so each button keeps its own index, which is the variant number it
    // previews.
    for (size_t k = 0; k < btnPreview.size(); ++k)
        if (btnPreview[k]) btnPreview[k]->onClick.AddListener([this, k] { Preview(static_cast<int>(k)); });
    if (btnFirstVariant) btnFirstVariant->onClick.AddListener([this] { ChooseNormal(0); });
    if (btnSecondVariant) btnSecondVariant->onClick.AddListener([this] { ChooseNormal(1); });
    if (btnSpecialAds) btnSpecialAds->onClick.AddListener([this] { ChooseSpecialByAds(); });
    if (btnSpecialGem) btnSpecialGem->onClick.AddListener([this] { ChooseSpecialByGem(); });
}

// A layout with fewer lines, or with an empty entry, is accepted: the text is dropped.
void PopUpUpgradeLocation::SetLine(std::vector<engine::Text*>& lines, size_t i, const std::string& text) {
    if (i < lines.size() && lines[i]) lines[i]->text = text;
}

std::string PopUpUpgradeLocation::SpeedLabel() const {
    const Station* l = currentLocation ? currentLocation->myLocation : nullptr;
    if (!l) return {};
    if (l->typeLocation == StationType::DiningTable) return StringTable::Text(*world(), time);
    if (l->typeLocation == StationType::Kitchen || l->typeLocation == StationType::Cashier)
        return StringTable::Text(*world(), speed);
    return {};
}

// On the first build a line gives the plain starting value; later it gives a gain. Speed and the
// two percentages are compared with the station's present numbers, while capacity and staff
// amounts are already increments and only get a plus sign.
std::string PopUpUpgradeLocation::Line(const UpgradeInfo& entry, bool firstBuild) const {
    const Station* l = currentLocation ? currentLocation->myLocation : nullptr;
    const float a = entry.amount;
    switch (entry.typeUp) {
        case LocationUpgradeType::Speed: {
            if (firstBuild) return SpeedLabel() + ": " + Num(a) + "s";
            const double t = l ? l->timeToProcess : 0.0;
            // A station with no time yet has nothing to compare with: no gain shown.
            const double gain = t > 0 ? (t - a) / t * 100.0 : 0.0;
            // For example, going from 4 seconds to 3 gives (4 - 3) / 4 * 100, shown as "+25%".
            return SpeedLabel() + ": +" + Whole(gain) + "%";
        }
        case LocationUpgradeType::Capacity:
            return StringTable::Text(*world(), capac) + (firstBuild ? ": " : ": +") + Whole(a);
        case LocationUpgradeType::Price:
        case LocationUpgradeType::Tips: {
            const std::string& label =
                StringTable::Text(*world(), entry.typeUp == LocationUpgradeType::Price ? price : tips);
            // The entry holds a total, so the present multiplier is taken off: 50 against 20 shows
            // "+30%". On a first build the base is 0 and the total shows whole.
            const double base = firstBuild || !l ? 0.0 : l->profitMultiplier;
            return label + ": +" + Whole(a - base) + "%";
        }
        case LocationUpgradeType::Bot:
            return StringTable::Text(*world(), bot) + (firstBuild ? ": " : ": +") + Num(a);
    }
    return {};
}

void PopUpUpgradeLocation::UpdateInfo(LocationUpgradeControl* control, int level) {
    currentLocation = control;
    // Blanked first because the filling below skips entries that the level lacks; otherwise text
    // from the previous station would remain.
    for (auto* lines : {&bonus1, &bonus2, &bonusSpecial})
        for (size_t i = 0; i < lines->size(); ++i) SetLine(*lines, i, "");
    if (!control) return;
    const LocationUpgradeDetail& detail = control->locationUpgradeData;
    const int next = level + 1;
    for (size_t k = 0; k < icon.size(); ++k) {
        if (!icon[k]) continue;
        // The icon's position in the list is the variant number. A variant with no data or no
        // picture for the next level hides its icon.
        const LocationUpgradeInfo* look = detail.Variant(next, static_cast<int>(k));
        const bool shown = look && !look->Icon.empty();
        icon[k]->gameObject()->SetActive(shown);
        if (shown) icon[k]->sprite = look->Icon;
    }
    const auto& levels = detail.StatsForAllLevel.allLevelUpgradesInfo;
    // Level -1 is a station not built yet and reads row 0; level 2 reads row 3. Past the last row
    // the lines stay blank.
    const int row = level == -1 ? 0 : next;
    if (row >= 0 && row < static_cast<int>(levels.size())) {
        const LevelUpgradeInfo& info = levels[static_cast<size_t>(row)];
        // Both free variants show the same numbers, and only the first two entries fit.
        for (size_t i = 0; i < 2 && i < info.normalVersion.size(); ++i) {
            const std::string text = Line(info.normalVersion[i], level == -1);
            SetLine(bonus1, i, text);
            SetLine(bonus2, i, text);
        }
        for (size_t i = 0; i < 2 && i < info.VIPVersion.size(); ++i)
            SetLine(bonusSpecial, i, Line(info.VIPVersion[i], level == -1));
    }
    const int gemPrice = next >= 0 && next < static_cast<int>(detail.priceGem.size())
                             ? detail.priceGem[static_cast<size_t>(next)]
                             : 0;
    if (priceGem) priceGem->text = std::to_string(gemPrice);
    const int gems = Find<Wallet>() ? Find<Wallet>()->Gem : 0;
    const size_t state = gems >= gemPrice ? 1 : 0;
    if (imageOfBtnGem && state < buyGemState.size()) imageOfBtnGem->sprite = buyGemState[state];
    // Kept so that the gem button charges the price that was shown.
    currentPriceGem = gemPrice;
    // Marks the first variant only; no preview is requested from the station here.
    Highlight(0);
    Show();
}

void PopUpUpgradeLocation::Highlight(int variant) {
    for (size_t k = 0; k < highlight.size(); ++k)
        if (highlight[k]) highlight[k]->SetActive(static_cast<int>(k) == variant);
}

void PopUpUpgradeLocation::Preview(int variant) {
    if (!currentLocation) return;
    currentLocation->PreviewVariant(variant);
    Highlight(variant);
}

void PopUpUpgradeLocation::ChooseNormal(int variant) {
    LocationUpgradeControl* control = currentLocation;
    if (!control) return;
    // Cleared before HideEndTask, which would otherwise choose again. It also makes a second press
    // do nothing.
    currentLocation = nullptr;
    // The variant goes first, since ApplyLevel is not told which one was picked.
    control->ChooseVariant(variant);
    control->ApplyLevel();
    HideEndTask();
}

void PopUpUpgradeLocation::ChooseSpecial() {
    LocationUpgradeControl* control = currentLocation;
    if (!control) return;
    currentLocation = nullptr;
    // Variants 0 and 1 are the free ones; 2 is the special one.
    control->ChooseVariant(2);
    control->ApplyLevel();
    HideEndTask();
}

void PopUpUpgradeLocation::ChooseSpecialByAds() {
    if (!currentLocation) return;
    PopUpUpgradeLocation* self = this;
    // The claim is kept so that closing the popup can forfeit an advert still playing.
    advertClaim_ = ShowRewardedAdvert(
        world()->services().ads(),
        [self] {
            // The choice may already have been settled while the advert played; then nothing is
            // given or logged.
            if (!self->currentLocation) return;
            self->ChooseSpecial();
            self->rewardedAdWatched.Emit(RewardAdFeature::Variant_Vip);
            if (auto* analytics = self->Find<AnalyticsManager>())
                analytics->LogRewardAds(RewardAdFeature::Variant_Vip);
        },
        engine::Action{});
}

void PopUpUpgradeLocation::ChooseSpecialByGem() {
    Wallet* resources = Find<Wallet>();
    // Everything is checked before the gems go, so nobody pays without a pending choice.
    if (!currentLocation || !resources || resources->Gem < currentPriceGem) return;
    resources->ChangeGem(-currentPriceGem, false);
    ChooseSpecial();
}

void PopUpUpgradeLocation::HideEndTask() {
    // Closed without a choice (close button, Back): the paid level still comes, in the first variant.
    if (currentLocation) {
        // ChooseNormal clears currentLocation and calls this method again; that second pass skips
        // this branch and does the real closing.
        ChooseNormal(0);
        return;
    }
    ForfeitRewardedAdvert(world()->services().ads(), advertClaim_);
    BLBasePopUp::HideEndTask();
}
