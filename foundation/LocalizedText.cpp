/*
 * Writes a string table entry into the label beside it, on waking and after language changes. It
 * remembers the text it wrote, and a label that differs from it is no longer overwritten by the
 * language signal.
 */
#include "foundation/LocalizedText.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Text.h"

void LocalizedText::Fields(engine::FieldVisitor& v) {
    v("key", key);
}

std::string* LocalizedText::Target() const {
    if (auto* t = GetComponent<engine::Text>()) return &t->text;
    if (auto* l = GetComponent<engine::WorldLabel>()) return &l->text;
    return nullptr;
}

void LocalizedText::Awake() {
    StringTable& table = StringTable::Of(*world());
    watch_.Connect(*context(), table, table.languageChanged, [this] {
        const std::string* target = Target();
        if (target && *target == shown_) Apply();
    });
    // Code that filled the label before it woke keeps its text.
    if (const std::string* target = Target(); target && target->empty()) Apply();
}

void LocalizedText::OnDestroy() {
    watch_.Reset();
}

void LocalizedText::Apply() {
    std::string* target = Target();
    if (!target || key.empty()) return;
    // Remembered before writing, so the next language change still recognises the label as its
    // own.
    shown_ = StringTable::Of(*world()).Text(key);
    *target = shown_;
}
