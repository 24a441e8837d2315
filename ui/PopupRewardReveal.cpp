/*
 * Plays back a list of rewards as rows that fly in one after another, using icons looked up in the
 * skin manager or the wallet. Show copies the list and starts the RollOut sequence, which asks
 * RowAt for a row per reward and finally turns on the continue button, whose click runs Hide. Rows
 * are kept in items between showings, so a later reveal reuses them and makes only the extra ones
 * it needs.
 */
#include "ui/PopupRewardReveal.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Wallet.h"
#include "player/PlayerSkinManager.h"

void ItemRoll::Fields(engine::FieldVisitor& v) {
    v("spriteIcon", spriteIcon);
    v("quantityText", quantityText);
}

void ItemRoll::UpdateItemRoll(const std::string& quantity, const std::string& sprite) {
    if (quantityText) quantityText->text = quantity;
    if (spriteIcon) spriteIcon->sprite = sprite;
}

void PopupRewardReveal::Fields(engine::FieldVisitor& v) {
    v("calculator", calculator);
    v("items", items);
    v("startPos", startPos);
    v("endPos", endPos);
    v("baseItemRoll", baseItemRoll);
    v("rewardEntries", rewardEntries);
    v("btnContinue", btnContinue);
}

void PopupRewardReveal::Awake() {
    if (!btnContinue) return;
    if (auto* b = btnContinue->GetComponent<engine::Button>()) b->onClick.AddListener([this] { Hide(); });
}

void PopupRewardReveal::Show(const std::vector<ItemInPackage>& rewards) {
    gameObject()->SetActive(true);
    // Copied because RollOut keeps reading the list across its waits, after the caller's vector
    // may be gone.
    rewardEntries = rewards;
    transform().SetAsLastSibling();
    // A second Show during a reveal would otherwise leave two sequences driving the same rows and
    // button.
    StopAllSequences();
    StartSequence(RollOut());
}

void PopupRewardReveal::Hide() {
    StopAllSequences();
    if (btnContinue) btnContinue->SetActive(false);
    for (ItemRoll* row : items)
        if (row) row->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

// Hands out row i, switched on again if it already exists. Otherwise it makes one from the prefab
// and appends it. A prefab without an ItemRoll is logged, destroyed again and answered with null,
// which RollOut skips.
ItemRoll* PopupRewardReveal::RowAt(size_t i) {
    if (i < items.size() && items[i]) {
        items[i]->gameObject()->SetActive(true);
        return items[i];
    }
    engine::Object* o = gameObject()->world()->Instantiate(baseItemRoll, &transform());
    ItemRoll* row = o ? o->GetComponent<ItemRoll>() : nullptr;
    if (!row) {
        engine::Log::Error("PopupRewardReveal: the row prefab '", baseItemRoll, "' has no ItemRoll");
        if (o) gameObject()->world()->Destroy(o);
        return nullptr;
    }
    items.push_back(row);
    return row;
}

engine::Sequence PopupRewardReveal::RollOut() {
    if (btnContinue) btnContinue->SetActive(false);
    for (ItemRoll* row : items)
        if (row) row->gameObject()->SetActive(false);
    const int count = static_cast<int>(rewardEntries.size());
    for (int i = 0; i < count; ++i) {
        const ItemInPackage reward = rewardEntries[static_cast<size_t>(i)];
        ItemRoll* row = RowAt(static_cast<size_t>(i));
        if (row) {
            const auto kind = static_cast<RewardType>(reward.type);
            const bool cosmetic = kind == RewardType::Skin || kind == RewardType::Vehicle;
            const std::string icon =
                cosmetic
                    ? (Find<PlayerSkinManager>() ? Find<PlayerSkinManager>()->GetRewardIcon(kind, reward.id)
                                                 : "")
                    : (Find<Wallet>() ? Find<Wallet>()->GetRewardIcon(reward.type, reward.id) : "");
            row->UpdateItemRoll(std::to_string(reward.quantity), icon);
            engine::Transform& t = row->transform();
            // The start is a world position, while the tween below moves in the parent's space
            // towards the grid cell offset by endPos.
            if (startPos) t.SetPosition(startPos->position());
            engine::Vector3 to = calculator.GetItemPosition(i, count);
            if (endPos) to += endPos->localPosition();
            // A reused row may still be moving from the previous reveal, as Hide stops sequences
            // but not tweens.
            engine::Tween::KillTweensOf(&t);
            engine::Tween::LocalMove(t, to, kRollTime).SetEase(engine::EaseType::InOutBack).SetUnscaled();
        }
        co_await engine::WaitSecondsRealtime(kRowGap);
    }
    // With three rewards the rows start at 0, 0.2 and 0.4 s and the loop ends at 0.6 s, so the
    // button appears at 0.9 s, just as the last 0.5 s roll ends.
    co_await engine::WaitSecondsRealtime(kContinueDelay);
    if (btnContinue) btnContinue->SetActive(true);
}
