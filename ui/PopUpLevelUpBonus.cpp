/*
 * Celebrates a new level: it fills in the unlocked features and the bonus, reveals them step by
 * step, and lets the player take the bonus plain or doubled for an advert. ShowFor copies the
 * pending bonus into shown_, Fill shrinks the parts to nothing and GoAnimation scales them up. The
 * claimed_ flag keeps the payment to one, whether it comes from a button, the advert's answer or
 * HideEndTask. serial_ ties an advert's answer to the showing that asked for it.
 */
#include "ui/PopUpLevelUpBonus.h"

#include <algorithm>

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/StringTable.h"
#include "player/CameraFollow.h"
#include "player/PlayerStatManager.h"
#include "ui/BLSoundManager.h"
#include "ui/HudRewardFx.h"
#include "ui/WidgetBinding.h"

namespace levelup_popup {

using widgets::OnClick;
using widgets::SetShown;
using widgets::SetText;

// Limits the flying icons only, not what is paid.
constexpr int kMostIcons = 5;

// The tween must be killed first, or a scale-up still running would overwrite the zero.
void ZeroScale(engine::Object* o) {
    if (!o) return;
    engine::Tween::KillTweensOf(&o->transform);
    o->transform.SetLocalScale(engine::Vector3(0));
}

// Hidden parts are left alone. The tween runs on unscaled time, so it finishes even while the game
// is paused.
void ScaleUp(engine::Object* o, float time) {
    if (!o || !o->activeSelf()) return;
    engine::Tween::Scale(o->transform, 1.0f, time).SetEase(engine::EaseType::OutBack).SetUnscaled();
}

}  // namespace levelup_popup

void PopUpLevelUpBonus::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("fxStar", fxStar);
    v("startPos", startPos);
    v("endPos", endPos);
    v("currentLevelText", currentLevelText);
    v("featureBlock", featureBlock);
    v("featureRows", featureRows);
    v("featureIcon", featureIcon);
    v("titleReward", titleReward);
    v("rewardRow", rewardRow);
    v("moneyOrGem", moneyOrGem);
    v("rewardMoneyOrGem", rewardMoneyOrGem);
    v("tokenRow", tokenRow);
    v("rewardToken", rewardToken);
    v("incomeRow", incomeRow);
    v("textIncomeIncreased", textIncomeIncreased);
    v("button1", button1);
    v("button2", button2);
    v("waitBetweenScale", waitBetweenScale);
    v("scaleUpTime", scaleUpTime);
    v("levelUpClip", levelUpClip);
}

void PopUpLevelUpBonus::Awake() {
    BLBasePopUp::Awake();
    levelup_popup::OnClick(ClaimButton(true), [this] { ClaimDouble(); });
    levelup_popup::OnClick(ClaimButton(false), [this] { ClaimNormal(); });
}

void PopUpLevelUpBonus::ShowFor(int level) {
    // A call while the popup is open changes nothing, so the bonus on screen cannot be replaced
    // before it is claimed.
    if (IsOpen()) return;
    LevelUpBonus* bonus = Find<LevelUpBonus>();
    if (bonus && bonus->HasPending()) {
        shown_ = bonus->Current();
        claimed_ = false;
        // Answered by PopupHidden in HideEndTask.
        bonus->PopupShown();
    } else {
        // Nothing keeps bonuses in this session: the celebration only.
        shown_ = LevelUpBonus::GainFor(0, std::max(level, 1));
        // Marked as claimed from the start, so pressing the plain claim only closes the popup and
        // nothing is paid.
        claimed_ = true;
    }
    // A new number for each showing makes answers to an earlier showing's advert recognisable.
    ++serial_;
    advertAsked_ = false;
    // Comes before Show so that the parts are already at zero scale when the popup appears.
    Fill();
    BLBasePopUp::Show();
    StartSequence(GoAnimation());
}

void PopUpLevelUpBonus::Fill() {
    const std::vector<LevelUpFeature> features = LevelUpBonus::FeaturesAt(shown_.map, shown_.level);
    for (size_t i = 0; i < featureRows.size(); ++i) {
        engine::Object* row = featureRows[i];
        if (!row) continue;
        const bool used = i < features.size();
        row->SetActive(used);
        levelup_popup::ZeroScale(row);
        if (!used) continue;
        const size_t icon = static_cast<size_t>(features[i].icon);
        // An icon number beyond the list clears the sprite, so a reused row does not keep the icon
        // of an earlier level.
        if (engine::Transform* t = row->transform.Find("Icon"))
            if (auto* image = t->gameObject()->GetComponent<engine::Image>())
                image->sprite = icon < featureIcon.size() ? featureIcon[icon] : std::string();
        if (engine::Transform* t = row->transform.Find("Text"))
            levelup_popup::SetText(t->gameObject()->GetComponent<engine::Text>(),
                                   StringTable::Text(*world(), features[i].text));
    }
    levelup_popup::SetShown(featureBlock, !features.empty());

    levelup_popup::SetText(currentLevelText, std::to_string(shown_.level));
    // A `fifth` bonus shows gems in place of money and adds the income row; otherwise that row
    // stays hidden and the animation skips it.
    levelup_popup::SetShown(incomeRow, shown_.fifth);
    if (shown_.fifth)
        levelup_popup::SetText(textIncomeIncreased, "+" + std::to_string(shown_.incomePercent) + "%");
    levelup_popup::SetText(rewardMoneyOrGem,
                           StringFormats::ShortNumberText(shown_.fifth ? shown_.gems : shown_.money));
    levelup_popup::SetText(rewardToken, StringFormats::ShortNumberText(shown_.tokens));
    if (moneyOrGem) moneyOrGem->sprite = shown_.fifth ? spriteGem : spriteMoney;
    // Besides preparing the reveal, this closes the claim: ClaimReady waits until button2 is back
    // at full size.
    for (engine::Object* o : {titleReward, rewardRow, tokenRow, incomeRow, button1, button2})
        levelup_popup::ZeroScale(o);
}

engine::Sequence PopUpLevelUpBonus::GoAnimation() {
    if (BLSoundManager* sound = Find<BLSoundManager>()) sound->PlaySingleSound(levelUpClip, 1);
    engine::RectTransform* star = fxStar ? engine::RectOf(fxStar) : nullptr;
    if (star) {
        levelup_popup::SetShown(fxStar, true);
        star->anchoredPosition = startPos;
    }
    // Puts the old level back over the one Fill wrote, so the number visibly changes: for level 7
    // it reads 6 for 1.5 seconds, then 7.
    levelup_popup::SetText(currentLevelText, std::to_string(shown_.level - 1));
    co_await engine::WaitSecondsRealtime(1.5f);
    levelup_popup::SetText(currentLevelText, std::to_string(shown_.level));
    co_await engine::WaitSecondsRealtime(1.0f);
    if (star)
        engine::Tween::Vector2To(*world(), star->anchoredPosition, endPos, 0.5f,
                                 [star](engine::Vector2 p) { star->anchoredPosition = p; })
            .SetTarget(star)
            .SetEase(engine::EaseType::InOutBack)
            .SetUnscaled();
    // Slightly longer than the star's half second of flight, so the rows start once it has
    // arrived.
    co_await engine::WaitSecondsRealtime(0.55f);
    for (engine::Object* row : featureRows) {
        // Skipped before the wait, so unused rows cost no time.
        if (!row || !row->activeSelf()) continue;
        levelup_popup::ScaleUp(row, scaleUpTime);
        co_await engine::WaitSecondsRealtime(waitBetweenScale + 0.3f);
    }
    for (engine::Object* o : {titleReward, rewardRow, tokenRow, incomeRow}) {
        if (!o || !o->activeSelf()) continue;
        levelup_popup::ScaleUp(o, scaleUpTime);
        co_await engine::WaitSecondsRealtime(waitBetweenScale);
    }
    levelup_popup::ScaleUp(button1, scaleUpTime);
    // The first button stands alone for a second before the plain claim follows.
    co_await engine::WaitSecondsRealtime(1.0f);
    levelup_popup::ScaleUp(button2, scaleUpTime);
}

engine::Object* PopUpLevelUpBonus::ClaimButton(bool doubled) const {
    engine::Object* row = doubled ? button1 : button2;
    engine::Transform* button = row ? row->transform.Find("Button") : nullptr;
    return button ? button->gameObject() : nullptr;
}

// Ready means button2's scale is within 0.00001 of 1. Both buttons obey this, so a press on
// button1 does nothing while button2 is still missing.
bool PopUpLevelUpBonus::ClaimReady() const {
    if (!IsOpen() || !button2) return false;
    const engine::Vector3 d = button2->transform.localScale() - engine::Vector3(1);
    return glm::dot(d, d) < 1e-10f;
}

// The advert can be asked for once per showing; ShowFor clears the flag for the next one.
bool PopUpLevelUpBonus::DoubleOffered() const {
    return !claimed_ && !advertAsked_ && world()->services().ads().IsReady();
}

bool PopUpLevelUpBonus::AwaitingAdvert() const {
    return advertAsked_ && !claimed_ && world()->services().ads().IsShowing();
}

// With the bonus already claimed, Claim skips the payment and just closes the popup.
void PopUpLevelUpBonus::ClaimNormal() {
    if (!ClaimReady()) return;
    Claim(false);
}

void PopUpLevelUpBonus::ClaimDouble() {
    if (!ClaimReady() || claimed_) return;
    PopUpLevelUpBonus* self = this;
    const int serial = serial_;
    // Not watched: the popup stays open with the plain claim still there.
    advertAsked_ = true;
    advertClaim_ = ShowRewardedAdvert(
        world()->services().ads(),
        [self, serial] {
            // The answer can arrive late. If it was asked for in showing 4 and the popup has since
            // reopened as showing 5, it is ignored, as it is after closing or after a plain claim.
            if (self->serial_ == serial && self->IsOpen() && !self->claimed_) self->Claim(true);
        },
        engine::Action{});
}

void PopUpLevelUpBonus::Claim(bool doubled) {
    if (!claimed_) {
        // Set before paying, since the HideEndTask below would otherwise pay the same bonus again.
        claimed_ = true;
        if (LevelUpBonus* bonus = Find<LevelUpBonus>()) bonus->Claim(doubled);
        // The wallet is paid already; the icons only show where it went.
        if (HudRewardFx* fx = Find<HudRewardFx>()) {
            // Doubling 2 tokens sends 4 icons, doubling 4 sends 5 instead of 8.
            const int icons =
                std::min(doubled ? 2 * shown_.tokens : shown_.tokens, levelup_popup::kMostIcons);
            fx->CallSequenceSpawnItem(shown_.fifth ? spriteGem : spriteMoney, levelup_popup::kMostIcons, {},
                                      {}, {});
            fx->CallSequenceSpawnItem(spriteToken, icons, {}, {}, {});
        }
    }
    if (IsOpen()) HideEndTask();
}

void PopUpLevelUpBonus::HideEndTask() {
    // Read before the base class closes the popup, because the steps at the end belong only to a
    // real closing.
    const bool wasOpen = IsOpen();
    // Back, or a map load, claims what is shown: a bonus on screen is never dropped.
    if (!claimed_) {
        claimed_ = true;
        if (LevelUpBonus* bonus = Find<LevelUpBonus>()) bonus->Claim(false);
    }
    // The reveal may still be waiting between steps and would go on scaling parts of a closed
    // popup.
    StopAllSequences();
    // Gives up the advert's claim, as this showing can no longer use its reward.
    ForfeitRewardedAdvert(world()->services().ads(), advertClaim_);
    for (engine::Object* row : featureRows) levelup_popup::SetShown(row, false);
    levelup_popup::SetShown(fxStar, false);
    BLBasePopUp::HideEndTask();
    if (LevelUpBonus* bonus = Find<LevelUpBonus>()) bonus->PopupHidden();
    // The cleanup above runs on each call; stats, prompt and camera follow only if the popup had
    // been open.
    if (!wasOpen) return;
    // The income increase belongs to `fifth` bonuses, so only these need the stats worked out
    // again, after the claim has been made.
    if (shown_.fifth)
        if (PlayerStatManager* stats = Find<PlayerStatManager>()) stats->UpdatePlayerStat();
    // The notification permission is asked for as the popup opens (services' NotificationController).
    if (shown_.level > 3) world()->services().reviewPrompt().Request();
    if (auto* cameraFollow = Find<CameraFollow>()) cameraFollow->Show(true);
}
