/*
 * Shows the loaded map's reward ladder as reusable rows, with the two special rows at indexes 0
 * and 1 of listItem and level n at index n + 2. RowAt, InitItem, LevelRow and the scroll and
 * divider sums all rely on that offset and must change together. Show rebuilds the rows when the
 * map or its row count differs, places divider and veil, refreshes the cells and starts the
 * scroll. A claim goes through a FundingPass built on the MapController, and only an accepted one
 * refreshes the cells and scrolls again. While the popup is open, Update compares the scroll
 * position with two limits to pick the milestone in the preview.
 */
#include "ui/PopUpFundingPass.h"

#include <algorithm>

#include "data/StringFormats.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/StringTable.h"
#include "progression/MapController.h"
#include "ui/RewardIcons.h"
#include "ui/UIController.h"
#include "ui/WidgetBinding.h"

namespace funding_pass_popup {

using widgets::OnClick;
using widgets::SetShown;
using widgets::SetText;

// The track's enum value is the index, so each list must keep the enum's order. A list too short
// for the track gives null instead of a read past its end.
template <class T>
T* At(const std::vector<T*>& list, PassTrack track) {
    const size_t i = static_cast<size_t>(track);
    return i < list.size() ? list[i] : nullptr;
}

constexpr PassTrack kTracks[] = {PassTrack::Free, PassTrack::Manager, PassTrack::CEO};
constexpr float kScrollTopGap = 450;  // where the row scrolled to sits below the top

}  // namespace funding_pass_popup

// ---- a row

void FundingPassItem::Fields(engine::FieldVisitor& v) {
    v("cell", cell);
    v("ClaimButton", ClaimButton);
    v("veil", veil);
    v("iconSprite", iconSprite);
    v("Quantity", Quantity);
    v("indexText", indexText);
    v("IconCrown", IconCrown);
}

// The claim button and the claimed cover are never on together, and Locked turns both off.
void FundingPassItem::SetCell(PassTrack track, CellState state) {
    funding_pass_popup::SetShown(funding_pass_popup::At(ClaimButton, track), state == CellState::Claimable);
    funding_pass_popup::SetShown(funding_pass_popup::At(veil, track), state == CellState::Claimed);
}

void FundingPassItem::ShowReward(PassTrack track, const std::string& sprite, const std::string& count) {
    if (engine::Image* icon = funding_pass_popup::At(iconSprite, track)) icon->sprite = sprite;
    funding_pass_popup::SetText(funding_pass_popup::At(Quantity, track), count);
}

// ---- the popup

void PopUpFundingPass::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("content", content);
    v("rowTemplate", rowTemplate);
    v("delta", delta);
    v("extraDivider", extraDivider);
    v("delayBeforeScroll", delayBeforeScroll);
    v("fundingName", fundingName);
    v("divider", divider);
    v("veilBottom", veilBottom);
    v("unlockGuideText", unlockGuideText);
    v("specialMileStone", specialMileStone);
    v("nextSpecialText", nextSpecialText);
    v("countQuantity", countQuantity);
    v("iconOfSpecialMileStone", iconOfSpecialMileStone);
}

void PopUpFundingPass::Awake() {
    BLBasePopUp::Awake();
    funding_pass_popup::OnClick(specialMileStone, [this] { JumpToNextMileStone(); });
}

// The test for a negative row is needed because of the offset: -1 would otherwise land on index 1,
// a special row.
FundingPassItem* PopUpFundingPass::LevelRow(int row) const {
    const size_t r = static_cast<size_t>(row) + 2;
    return row >= 0 && r < listItem.size() ? listItem[r] : nullptr;
}

// Counts the two special rows as well: 30 levels at a delta of 170 with a divider of 40 give 40 +
// 170 * 32 = 5480. InitItem must have set mapRows_ first, since its initial -1 becomes the largest
// size_t and would win the max.
float PopUpFundingPass::ContentHeight() const {
    const MapController* map = Find<MapController>();
    const size_t levels = map ? map->funding.fundingRequired.size() : 0;
    return extraDivider +
           delta * static_cast<float>(std::max<size_t>(levels, static_cast<size_t>(mapRows_)) + 2);
}

// Returns an existing row or appends one new row, so r may be at most listItem.size(); InitItem
// keeps to this by counting up from 0. Null means the template gave no usable row and the list has
// not grown.
FundingPassItem* PopUpFundingPass::RowAt(size_t r) {
    if (r < listItem.size()) return listItem[r];
    engine::Object* o = world()->Instantiate(rowTemplate, content ? &content->transform() : &transform());
    FundingPassItem* row = o ? o->GetComponent<FundingPassItem>() : nullptr;
    if (!row) {
        engine::Log::Error("PopUpFundingPass: the row template '", rowTemplate, "' has no FundingPassItem");
        if (o) world()->Destroy(o);
        return nullptr;
    }
    // Each button is bound once, to whatever its row shows at the time of the press.
    const int index = static_cast<int>(r);
    // The handlers keep the row's index, not a reward, so they stay right when another map reuses
    // the rows. The CEO cells of rows 0 and 1 share one claim, the rest of row 1 takes the manager
    // special, and row 5 claims level 3.
    for (PassTrack track : funding_pass_popup::kTracks) {
        engine::Object* button = funding_pass_popup::At(row->ClaimButton, track);
        if (index == 0 || (index == 1 && track == PassTrack::CEO))
            funding_pass_popup::OnClick(button, [this] { ClaimCEO(); });
        else if (index == 1)
            funding_pass_popup::OnClick(button, [this] { ClaimManagerSpecial(); });
        else
            funding_pass_popup::OnClick(button, [this, track, index] { ClaimCell(track, index - 2); });
    }
    listItem.push_back(row);
    return row;
}

void PopUpFundingPass::InitItem() {
    MapController* map = Find<MapController>();
    if (!map) return;
    FundingPass pass(*map);
    mapRows_ = pass.Rows();
    const size_t rows = static_cast<size_t>(mapRows_) + 2;
    for (size_t r = 0; r < rows; ++r) {
        FundingPassItem* row = RowAt(r);
        // Stops rather than skips: nothing was appended, so the next index would lie beyond the
        // end of the list.
        if (!row) return;
        row->gameObject()->SetActive(true);
        // The special rows get -2 and -1, the first level 0.
        row->myId = static_cast<int>(r) - 2;
        // Each row sits half a row below its upper edge: at a delta of 170, row 0 is at -85 and
        // row 2 at -425.
        if (engine::RectTransform* rect = engine::RectOf(row->gameObject()))
            rect->anchoredPosition = {0, -delta * static_cast<float>(r) - delta / 2};
        // The two special rows get their content from SpecialRows, after the loop.
        if (r < 2) continue;
        const int level = static_cast<int>(r) - 2;
        funding_pass_popup::SetText(row->indexText, std::to_string(level + 1));
        funding_pass_popup::SetShown(row->IconCrown, false);
        funding_pass_popup::SetShown(funding_pass_popup::At(row->cell, PassTrack::Free), true);
        funding_pass_popup::SetShown(funding_pass_popup::At(row->cell, PassTrack::Manager), true);
        for (PassTrack track : funding_pass_popup::kTracks)
            if (const GeneralReward* reward = pass.Reward(track, level))
                row->ShowReward(track, RewardSprite(*this, reward->type, reward->idSkin),
                                RewardCountText(reward->type, reward->count));
    }
    // Rows left from a map with more levels.
    for (size_t r = rows; r < listItem.size(); ++r)
        if (listItem[r]) listItem[r]->gameObject()->SetActive(false);
    // Runs after mapRows_ has been updated, because ContentHeight reads it.
    if (content) content->sizeDelta.y = ContentHeight();
    SpecialRows();
}

void PopUpFundingPass::SpecialRows() {
    MapController* map = Find<MapController>();
    if (!map || listItem.size() < 2) return;
    const BpData& data = map->fundingData;
    FundingPass pass(*map);
    for (size_t r = 0; r < 2; ++r) {
        FundingPassItem* row = listItem[r];
        if (!row) continue;
        funding_pass_popup::SetShown(funding_pass_popup::At(row->cell, PassTrack::Free), false);
        // Row 0 shows the CEO cell alone, row 1 the manager and CEO cells.
        funding_pass_popup::SetShown(funding_pass_popup::At(row->cell, PassTrack::Manager), r == 1);
        funding_pass_popup::SetShown(row->IconCrown, true);
        funding_pass_popup::SetText(row->indexText, "");
    }
    listItem[0]->ShowReward(PassTrack::CEO, RewardSprite(*this, RewardType::Skin, data.idOfSkin), "");
    const GeneralReward& manager = data.ManagerSpecial;
    listItem[1]->ShowReward(PassTrack::Manager, RewardSprite(*this, manager.type, manager.idSkin),
                            std::to_string(manager.count));
    // The substitute's type is stored as a plain number and its second field serves two uses: as
    // the id for the sprite and as the amount for the count text.
    const auto second = static_cast<RewardType>(data.removeAdsSubstitute);
    listItem[1]->ShowReward(PassTrack::CEO,
                            RewardSprite(*this, second, data.idOrQuantityOfRemoveAdsSubstitute),
                            RewardCountText(second, data.idOrQuantityOfRemoveAdsSubstitute));
    using State = FundingPassItem::CellState;
    // Special cells have no locked state here: whatever is unclaimed shows its button, and the
    // pass still decides when it is pressed.
    listItem[1]->SetCell(PassTrack::Manager,
                         pass.ManagerSpecialClaimed() ? State::Claimed : State::Claimable);
    // Both CEO cells share one state because ClaimCEO handles the two rewards as a single claim.
    const State ceo = pass.CEOSpecialClaimed() ? State::Claimed : State::Claimable;
    listItem[0]->SetCell(PassTrack::CEO, ceo);
    listItem[1]->SetCell(PassTrack::CEO, ceo);
}

void PopUpFundingPass::Show() {
    MapController* map = Find<MapController>();
    if (!map || IsOpen()) return;
    // Rows are kept between openings of the same map. The row count is compared too, so a ladder
    // of another length is rebuilt even when the map index is unchanged; the initial -1 values
    // force the first build.
    if (map->currentMap != currentMap || mapRows_ != FundingPass(*map).Rows()) {
        currentMap = map->currentMap;
        InitItem();
    }
    const int level = map->funding.currentFundingLevel;
    // The line lies extraDivider below the two special rows and the first `level` level rows. For
    // level 3 with the default sizes that is 170 * -5 - 40 = -890.
    const float y = delta * static_cast<float>(-level - 2) - extraDivider;
    if (divider) {
        divider->anchoredPosition = {0, y};
        // Repeated at each opening, as InitItem may have added objects since; the veil is moved
        // after the divider and so ends up last.
        divider->transform().SetAsLastSibling();
    }
    if (veilBottom) {
        veilBottom->anchoredPosition = {0, y};
        // Two spare rows make the veil reach past the content's end. With 30 levels and level 3 it
        // is 5480 + 340 - 850 = 4970 high, where 4590 is left below the divider.
        veilBottom->sizeDelta.y =
            std::max(0.0f, ContentHeight() + 2 * delta - delta * static_cast<float>(level + 2));
        // With every level row passed there is nothing left to cover.
        veilBottom->gameObject()->SetActive(level < mapRows_);
        veilBottom->transform().SetAsLastSibling();
    }
    const StringTable& strings = StringTable::Of(*world());
    funding_pass_popup::SetText(unlockGuideText,
                                strings.Format("slot.reachLevelToUnlock", {std::to_string(level + 1)}));
    funding_pass_popup::SetText(fundingName, strings.Text("fundingPass.title"));
    // Needed even when the rows were kept, since levels and claims can have moved on while the
    // popup was closed.
    CheckStatus();
    BLBasePopUp::Show();
    // The preview starts over from the first milestone, and its limits must be recalculated with
    // it before Update compares the scroll position.
    temporarySpecialMileStone = 4;
    RecalculatePreview();
    StopAllSequences();
    StartSequence(AutoScroll(scaleTime + 0.1f));
}

void PopUpFundingPass::CheckStatus() {
    MapController* map = Find<MapController>();
    if (!map) return;
    FundingPass pass(*map);
    using State = FundingPassItem::CellState;
    for (int level = 0; level < pass.Rows(); ++level) {
        FundingPassItem* row = LevelRow(level);
        if (!row) continue;
        for (PassTrack track : funding_pass_popup::kTracks) {
            const State state = !pass.Unlocked(level)        ? State::Locked
                                : pass.Claimed(track, level) ? State::Claimed
                                                             : State::Claimable;
            // A level without a reward on this track is shown as Locked, which leaves it with
            // neither button nor cover.
            row->SetCell(track, pass.Reward(track, level) ? state : State::Locked);
        }
    }
    SpecialRows();
}

// Here `row` is a level counted from 0, with the offset of 2 already taken off by the button's
// handler. A refused claim changes nothing on screen.
void PopUpFundingPass::ClaimCell(PassTrack track, int row) {
    MapController* map = Find<MapController>();
    if (!map || !FundingPass(*map).ClaimLevel(track, row)) return;
    CheckStatus();
    CallSequence();
}

void PopUpFundingPass::ClaimManagerSpecial() {
    MapController* map = Find<MapController>();
    if (!map) return;
    // A copy taken before the claim, so the reveal shows what was on offer whatever the claim does
    // to the map's data.
    const GeneralReward reward = map->fundingData.ManagerSpecial;
    if (!FundingPass(*map).ClaimManagerSpecial()) return;
    CheckStatus();
    CallSequence();
    // Skins and vehicles are named by an id and count as one; other rewards carry their amount and
    // an id of 0.
    const bool cosmetic = reward.type == RewardType::Skin || reward.type == RewardType::Vehicle;
    ShowReveal({{static_cast<int>(reward.type), cosmetic ? 1 : reward.count, cosmetic ? reward.idSkin : 0}});
}

void PopUpFundingPass::ClaimCEO() {
    MapController* map = Find<MapController>();
    if (!map) return;
    // Copied before the claim for the same reason as the manager's reward.
    const BpData data = map->fundingData;
    if (!FundingPass(*map).ClaimCEOSpecial()) return;
    CheckStatus();
    CallSequence();
    ShowReveal({{static_cast<int>(RewardType::Skin), 1, data.idOfSkin},
                {data.removeAdsSubstitute, data.idOrQuantityOfRemoveAdsSubstitute, 0}});
}

void PopUpFundingPass::ShowReveal(const std::vector<ItemInPackage>& entries) {
    UIController* hud = Find<UIController>();
    // Without a HUD or reveal popup only the presentation is missing; the claim has gone through
    // by then.
    if (hud && hud->popups.popupGetItem) hud->popups.popupGetItem->Show(entries);
}

// ---- scrolling and the preview

void PopUpFundingPass::CallSequence() {
    // Drops a scroll still waiting, so quick claims in a row end in a single scroll. The 0 passed
    // on selects delayBeforeScroll.
    StopAllSequences();
    StartSequence(AutoScroll(0));
}

// The running tween is killed first, or two would write the same position. The target is held at 0
// so the list never scrolls above its top; there is no limit at the bottom. Unscaled time keeps it
// moving while the game is paused.
void PopUpFundingPass::ScrollTo(float y, float seconds) {
    if (!content) return;
    engine::RectTransform* c = content;
    engine::Tween::KillTweensOf(c);
    engine::Tween::Vector2To(*world(), c->anchoredPosition, {0, std::max(0.0f, y)}, seconds,
                             [c](engine::Vector2 p) { c->anchoredPosition = p; })
        .SetTarget(c)
        .SetUnscaled();
}

engine::Sequence PopUpFundingPass::AutoScroll(float delay) {
    if (content) engine::Tween::KillTweensOf(content);
    // Zero stands for the default delay and does not mean "at once".
    co_await engine::WaitSecondsRealtime(delay == 0 ? delayBeforeScroll : delay);
    MapController* map = Find<MapController>();
    if (!map) co_return;
    // Looked up after the wait, so a claim or map change in between is counted. With a delta of
    // 170, row 3 gives -450 + 850 = 400, while row 0 gives -110, which ScrollTo raises to 0.
    const int row = FundingPass(*map).FirstUnclaimedRow();
    // The row's own place is -delta * (row + 2) from the content's top.
    ScrollTo(-funding_pass_popup::kScrollTopGap + delta * static_cast<float>(row + 2), 0.75f);
}

// Milestones are every fifth level, at indexes 4, 9, 14 and so on, shown to the player as 5, 10,
// 15. With a delta of 170, index 9 has the limits 680 and 1530.
void PopUpFundingPass::RecalculatePreview() {
    upperLimit = delta * static_cast<float>(temporarySpecialMileStone);
    underLimit = delta * static_cast<float>(temporarySpecialMileStone - 5);
    MapController* map = Find<MapController>();
    const int p = temporarySpecialMileStone;
    const GeneralReward* reward = map ? FundingPass(*map).Reward(PassTrack::CEO, p) : nullptr;
    // No map, or no CEO reward at this index, hides the preview and leaves its old content
    // untouched.
    funding_pass_popup::SetShown(specialMileStone, reward != nullptr);
    if (!reward) return;
    if (iconOfSpecialMileStone)
        iconOfSpecialMileStone->sprite = RewardSprite(*this, reward->type, reward->idSkin);
    funding_pass_popup::SetText(
        nextSpecialText, StringTable::Of(*world()).Format("fundingPass.levelColon", {std::to_string(p + 1)}));
    funding_pass_popup::SetText(countQuantity, RewardCountText(reward->type, reward->count));
}

// Moves at most one milestone per call, so after a long jump the preview catches up over several
// frames.
void PopUpFundingPass::ShowPreview() {
    if (!content) return;
    const float y = content->anchoredPosition.y;
    if (y >= upperLimit) {
        temporarySpecialMileStone += 5;
        RecalculatePreview();
    } else if (y <= underLimit && temporarySpecialMileStone > 4) {
        // Never goes below index 4, the first milestone.
        temporarySpecialMileStone = std::max(4, temporarySpecialMileStone - 5);
        RecalculatePreview();
    }
    // Past the last milestone there is nothing to announce, so the preview goes away two rows
    // early: with 30 rows and index 29 that is from y = 4930 - 340 = 4590.
    if (temporarySpecialMileStone >= mapRows_ - 1 && y >= upperLimit - 2 * delta)
        funding_pass_popup::SetShown(specialMileStone, false);
}

void PopUpFundingPass::JumpToNextMileStone() {
    // The extra 20 carries the list over upperLimit, which makes ShowPreview move on to the next
    // milestone.
    if (temporarySpecialMileStone < mapRows_) ScrollTo(upperLimit + 20, 0.5f);
}

void PopUpFundingPass::Update() {
    if (IsOpen()) ShowPreview();
}
