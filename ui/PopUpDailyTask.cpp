/*
 * Builds one row for each daily goal while the popup has none, then draws rows, track and chest
 * from DailyTaskController, which holds the state. Show runs Init before Draw, because Draw only
 * walks the rows already in listItem. A press on a row travels through its popup pointer to
 * ClaimGoal; a claim the controller accepts sends icons flying and ends in another Draw. A day
 * reset reaches the same Draw through Refresh, while Update rewrites the countdown on its own.
 */
#include "ui/PopUpDailyTask.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "ui/HudRewardFx.h"

namespace {
// An object that is null or carries no Button component is passed over, so the widget then simply
// has no listener.
void BindDailyButton(engine::Object* button, engine::Action action) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener(std::move(action));
}
}  // namespace

// ---- a row

void DailyTaskItem::Fields(engine::FieldVisitor& v) {
    v("btnClaim", btnClaim);
    v("claimedObj", claimedObj);
    v("colorOfButton", colorOfButton);
    v("spriteOfBtn", spriteOfBtn);
    v("textOfBtn", textOfBtn);
    v("QuestName", QuestName);
    v("AmountOfToken", AmountOfToken);
    v("fillBar", fillBar);
    v("progressText", progressText);
}

// The handler reads popup only when pressed, so the row can wake during Instantiate, before Init
// has set that pointer.
void DailyTaskItem::Awake() {
    DailyTaskItem* self = this;
    if (btnClaim) BindDailyButton(btnClaim->gameObject(), [self] { self->OnClickClaim(); });
}

// The id is the goal's index in the controller. Draw and ClaimGoal later use it for progress and
// for taskData, so it has to be set before the first Draw.
void DailyTaskItem::GetQuest(int id) {
    QuestId = id;
    if (QuestName) QuestName->text = StringTable::Text(*world(), DailyTaskController::GetNameOfQuest(id));
}

// Switches the button on again because rows are reused: a goal claimed yesterday left its button
// hidden. A look past the end of either list leaves that sprite or colour as it was.
void DailyTaskItem::SetButtonLook(size_t look, const std::string& label) {
    if (!btnClaim) return;
    btnClaim->gameObject()->SetActive(true);
    if (look < spriteOfBtn.size()) btnClaim->sprite = spriteOfBtn[look];
    if (look < colorOfButton.size()) btnClaim->color = colorOfButton[look];
    if (textOfBtn) textOfBtn->text = label;
}

// Progress is capped for display only: 12 of 10 shows "10/10" with a full bar, 3 of 10 shows
// "3/10" and fills 0.3. A maxValue of 0 counts as reached but leaves the bar empty, since the
// division is skipped.
void DailyTaskItem::UpdateQuestItem(int value, int maxValue, int tokens, bool claimed) {
    if (AmountOfToken) AmountOfToken->text = std::to_string(tokens);
    const int shown = std::min(value, maxValue);
    if (progressText) progressText->text = std::to_string(shown) + "/" + std::to_string(maxValue);
    if (fillBar) fillBar->fillAmount = maxValue > 0 ? static_cast<float>(shown) / maxValue : 0;
    const bool reached = value >= maxValue;
    // Set for claimed goals too, whose button is hidden below. It only tells the popup whether a
    // press means Claim or Go; the controller still decides whether a claim is accepted.
    Claimable = reached;
    if (reached && claimed) {
        if (btnClaim) btnClaim->gameObject()->SetActive(false);
        if (claimedObj) claimedObj->SetActive(true);
        return;
    }
    if (claimedObj) claimedObj->SetActive(false);
    SetButtonLook(reached ? 0 : 1, StringTable::Text(*world(), reached ? "common.claim" : "common.go"));
}

void DailyTaskItem::OnClickClaim() {
    if (popup) popup->ClaimGoal(*this);
}

// ---- the popup

void PopUpDailyTask::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("delta", delta);
    v("amountOfDiamond", amountOfDiamond);
    v("content", content);
    v("ButtonClaimDiamond", ButtonClaimDiamond);
    v("chestText", chestText);
    v("colorToChange", colorToChange);
    v("spriteToChange", spriteToChange);
    v("rowTemplate", rowTemplate);
    v("ResetTime", ResetTime);
    v("progressTask", progressTask);
    v("ProgressGreen", ProgressGreen);
    v("ProgressGrey", ProgressGrey);
    v("progressGreenColor", progressGreenColor);
    v("progressGreyColor", progressGreyColor);
    v("progressText", progressText);
}

void PopUpDailyTask::Awake() {
    BLBasePopUp::Awake();
    PopUpDailyTask* self = this;
    if (ButtonClaimDiamond)
        BindDailyButton(ButtonClaimDiamond->gameObject(), [self] { self->ClaimDiamond(); });
}

void PopUpDailyTask::Init() {
    DailyTaskController* tasks = Find<DailyTaskController>();
    // Rows, gem amount and reset connection are set up once; later calls stop here as soon as
    // listItem holds a row.
    if (!tasks || !listItem.empty()) return;
    engine::Transform* parent = content ? content : &transform();
    for (int i = 0; i < tasks->GoalCount(); ++i) {
        engine::Object* o = world()->Instantiate(rowTemplate, parent);
        DailyTaskItem* row = o ? o->GetComponent<DailyTaskItem>() : nullptr;
        // A row that could not be made is skipped, so a position in listItem may differ from the
        // goal's index. Code that needs the goal must read QuestId.
        if (!row) continue;
        o->SetActive(true);
        row->popup = this;
        row->GetQuest(i);
        listItem.push_back(row);
    }
    if (amountOfDiamond) amountOfDiamond->text = std::to_string(tasks->tasks.quantityOfGem);
    // The height follows the rows really built: 6 rows at a delta of 170 give 1020.
    if (content)
        if (auto* rect = content->gameObject()->GetComponent<engine::RectTransform>())
            rect->sizeDelta.y = delta * static_cast<float>(listItem.size());
    // A reset while the popup is open redraws it.
    resetWatch_.Connect(*context(), *tasks, tasks->dayReset, [self = this] { self->Refresh(); });
}

void PopUpDailyTask::Show() {
    Init();
    Draw();
    BLBasePopUp::Show();
}

// A closed popup needs no redraw, as Show draws afresh on opening.
void PopUpDailyTask::Refresh() {
    if (IsOpen()) Draw();
}

void PopUpDailyTask::Draw() {
    DailyTaskController* tasks = Find<DailyTaskController>();
    if (!tasks) return;
    // Ready claims on top, goals under way next, claimed goals last.
    int slot = 0;
    // Each goal falls into exactly one group, so each row is drawn once over the three passes, and
    // goals of one group keep their listItem order. With goal 0 claimed, 1 under way and 2 ready,
    // the slots from the top hold 2, 1, 0.
    for (int pass = 0; pass < 3; ++pass)
        for (DailyTaskItem* row : listItem) {
            const int i = row->QuestId;
            const bool reached = tasks->IsReached(i), claimed = tasks->IsClaimed(i);
            const int group = reached && !claimed ? 0 : (!reached ? 1 : 2);
            if (group != pass) continue;
            row->UpdateQuestItem(tasks->Progress(i), tasks->Required(i),
                                 tasks->tasks.taskData[static_cast<size_t>(i)].TokenReward, claimed);
            // Only the position changes, never the order of listItem. Slot 2 lies at y = -340 with
            // a delta of 170.
            if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = {0, -delta * static_cast<float>(slot)};
            ++slot;
        }
    const int reached = tasks->ReachedCount();
    for (size_t k = 0; k < progressTask.size(); ++k) {
        engine::Image* step = progressTask[k];
        if (!step) continue;
        // With 3 goals reached, steps 0, 1 and 2 turn green.
        const bool green = static_cast<int>(k) < reached;
        step->sprite = green ? ProgressGreen : ProgressGrey;
        step->color = green ? progressGreenColor : progressGreyColor;
    }
    if (progressText)
        progressText->text =
            std::to_string(reached) + "/" + std::to_string(DailyTaskController::kGoalsForChest);
    if (ButtonClaimDiamond) {
        const bool full = reached >= DailyTaskController::kGoalsForChest;
        // The button stays visible while the chest is locked and goes away only once the chest is
        // both full and claimed.
        ButtonClaimDiamond->gameObject()->SetActive(!(full && tasks->IsChestClaimed()));
        // The index runs opposite to the rows' looks: here 1 is the ready look, there 0 is the
        // claim look.
        const size_t look = full ? 1 : 0;
        if (look < spriteToChange.size()) ButtonClaimDiamond->sprite = spriteToChange[look];
        if (look < colorToChange.size()) ButtonClaimDiamond->color = colorToChange[look];
        if (chestText)
            chestText->text = StringTable::Text(*world(), full ? "dailyTasks.chestOpen" : "common.locked");
    }
}

void PopUpDailyTask::Update() {
    if (DailyTaskController* tasks = Find<DailyTaskController>(); tasks && ResetTime)
        ResetTime->text = ResetText(tasks->timeLeftTillReset);
}

// Seconds appear only in the last hour: 3725 gives "1h 2m", 754 gives "12m 34s". A negative time
// counts as zero and gives "0m 0s".
std::string PopUpDailyTask::ResetText(int64_t secondsLeft) {
    const int64_t s = std::max<int64_t>(0, secondsLeft);
    const int64_t hours = s / 3600, minutes = (s / 60) % 60, seconds = s % 60;
    if (hours == 0) return std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}

void PopUpDailyTask::ClaimGoal(DailyTaskItem& row) {
    DailyTaskController* tasks = Find<DailyTaskController>();
    if (!tasks) return;
    if (!row.Claimable) {
        HideEndTask();  // "Go": back to play
        return;
    }
    const int i = row.QuestId;
    // The controller has the last word: when it refuses, no icons fly and nothing is redrawn.
    if (!tasks->ClaimGoal(i)) return;  // claimed already
    row.Claimable = false;
    const int tokens = tasks->tasks.taskData[static_cast<size_t>(i)].TokenReward;
    const Wallet* wallet = Find<Wallet>();
    // Has to come before Draw, which hides this button and moves the row down among the claimed
    // goals; the icons start from where the player pressed.
    FlyIcons(wallet ? wallet->SpriteTokenTalent : "", tokens,
             row.btnClaim ? &row.btnClaim->gameObject()->transform : nullptr);
    Draw();
}

void PopUpDailyTask::ClaimDiamond() {
    DailyTaskController* tasks = Find<DailyTaskController>();
    if (!tasks || !tasks->ChestReady()) return;
    if (!tasks->ClaimChest()) return;
    const Wallet* wallet = Find<Wallet>();
    // The five is a number of icons, independent of the gem amount shown in the popup.
    FlyIcons(wallet ? wallet->SpriteGemSingle : "", 5,
             ButtonClaimDiamond ? &ButtonClaimDiamond->gameObject()->transform : nullptr);
    Draw();
}

void PopUpDailyTask::FlyIcons(const std::string& sprite, int count, engine::Transform* from) {
    HudRewardFx* fx = Find<HudRewardFx>();
    if (!fx) return;
    // Without a source widget the icons start from the popup's own position.
    const engine::Vector3 at = from ? from->position() : transform().position();
    fx->CallSequenceSpawnItem(sprite, count, at, engine::Vector3(0), engine::Action{});
}
