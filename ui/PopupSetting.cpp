/*
 * Keeps the settings popup in step with the sound manager and the string table, in both
 * directions. A pressed switch goes through the listener made by Bind to the sound manager, and
 * the manager's switchesChanged signal comes back through ReloadAll to the switches. Language rows
 * are made on demand by ReloadLocalization, and a click on one runs ChangeLocale, which redraws
 * the list and then tells the listeners.
 */
#include "ui/PopupSetting.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShaping.h"
#include "engine/ui/Toggle.h"
#include "ui/SmallWidgets.h"
#include "ui/SoundManager.h"

namespace {
// Prefers the toggle wired into the widget and falls back on one on the same object. It gives null
// for a null switch, so callers need only test the result.
engine::Toggle* ToggleOf(SwitchToggle* s) {
    if (!s) return nullptr;
    return s->toggle ? s->toggle : s->GetComponent<engine::Toggle>();
}
}  // namespace

void LanguageRow::Fields(engine::FieldVisitor& v) {
    v("label", label);
    v("selected", selected);
}

void PopupSetting::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("toggleSound", toggleSound);
    v("toggleMusic", toggleMusic);
    v("toggleVibration", toggleVibration);
    v("toggleNotify", toggleNotify);
    v("languageList", languageList);
    v("languageRow", languageRow);
    v("currentLanguage", currentLanguage);
    v("btnPrivacy", btnPrivacy);
    v("privacyUrl", privacyUrl);
}

void PopupSetting::Awake() {
    BLBasePopUp::Awake();
    Bind(toggleSound, &SoundManager::SwitchSound, &SoundManager::IsSoundOn);
    Bind(toggleMusic, &SoundManager::SwitchMusic, &SoundManager::IsMusicOn);
    Bind(toggleVibration, &SoundManager::SwitchVibration, &SoundManager::IsVibrationOn);
    Bind(toggleNotify, &SoundManager::SwitchNotify, &SoundManager::IsNotifyOn);
    if (btnPrivacy)
        if (auto* b = btnPrivacy->GetComponent<engine::Button>())
            b->onClick.AddListener([this] { OnButtonPrivacy(); });
    ReloadLocalization();
}

// The watch's callback holds this popup's pointer, so the connection must not outlive it.
void PopupSetting::OnDestroy() {
    switchesWatch_.Reset();
}

// A switch pressed flips its setting; a switch set from the setting (on opening) finds nothing to flip.
void PopupSetting::Bind(SwitchToggle* toggle, void (SoundManager::*flip)(), bool SoundManager::*flag) {
    // The setting is passed as a flip method and a flag member, so one listener body serves all
    // four switches. The manager is looked up on each change, not held from Awake.
    engine::Toggle* t = ToggleOf(toggle);
    if (!t) return;
    t->onValueChanged.AddListener([this, flip, flag](bool on) {
        SoundManager* sounds = Find<SoundManager>();
        // The flip inverts the setting instead of assigning it, so it may run only when the two
        // differ. If the flag is true and ReloadAll sets the switch to true, nothing happens; if
        // the player turns it to false, one flip brings the flag along.
        if (!sounds || sounds->*flag == on) return;
        sounds->OnButton();
        (sounds->*flip)();
    });
}

void PopupSetting::Show() {
    // Connects on the first showing that finds a sound manager. Later showings keep that
    // connection, so ReloadAll is not subscribed twice.
    if (SoundManager* sounds = Find<SoundManager>(); sounds && !switchesWatch_.connected())
        switchesWatch_.Connect(*context(), *sounds, sounds->switchesChanged, [this] { ReloadAll(); });
    ReloadLocalization();
    ReloadAll();
    BLBasePopUp::Show();
}

void PopupSetting::ReloadAll() {
    const SoundManager* sounds = Find<SoundManager>();
    if (!sounds) return;
    const std::pair<SwitchToggle*, bool> switches[] = {{toggleSound, sounds->IsSoundOn},
                                                       {toggleMusic, sounds->IsMusicOn},
                                                       {toggleVibration, sounds->IsVibrationOn},
                                                       {toggleNotify, sounds->IsNotifyOn}};
    for (const auto& [toggle, on] : switches) {
        engine::Toggle* t = ToggleOf(toggle);
        // A non-null t implies a non-null toggle, because ToggleOf returns null for a null switch.
        if (t && t->isOn != on) toggle->IsOn(on);  // slides the knob across
    }
}

// Brings the list in line with the string table: first makes the rows still lacking, then rewrites
// every row. Rows are never removed; those beyond the language count are hidden.
void PopupSetting::ReloadLocalization() {
    if (!languageList) return;
    const StringTable& strings = StringTable::Of(*world());
    const std::vector<LanguageInfo>& languages = strings.languages();
    currentLanguage = strings.languageIndex();
    // Starts at the first index without a row: with 3 rows and 5 languages it makes rows 3 and 4,
    // and a repeated call makes none.
    for (size_t i = rows_.size(); i < languages.size(); ++i) {
        engine::Object* o = world()->Instantiate(languageRow, languageList);
        LanguageRow* row = o ? o->GetComponent<LanguageRow>() : nullptr;
        if (!row) {
            engine::Log::Error("PopupSetting: the row prefab '", languageRow, "' has no LanguageRow");
            if (o) world()->Destroy(o);
            // Stopping here keeps a row's place in rows_ equal to its language index, which the
            // click listener below captures. Skipping one row would shift all later ones. The next
            // reload tries again from the same index.
            break;
        }
        const int index = static_cast<int>(i);
        if (auto* b = o->GetComponent<engine::Button>())
            b->onClick.AddListener([this, index] { ChangeLocale(index); });
        rows_.push_back(row);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        const bool shown = i < languages.size();
        rows_[i]->gameObject()->SetActive(shown);
        if (!shown) continue;
        // A right-to-left name is laid out in the order its letters are drawn, joined.
        if (rows_[i]->label)
            rows_[i]->label->text =
                languages[i].rightToLeft ? engine::VisualOrder(languages[i].name) : languages[i].name;
        if (rows_[i]->selected) rows_[i]->selected->SetActive(static_cast<int>(i) == currentLanguage);
    }
}

void PopupSetting::ChangeLocale(int index) {
    StringTable& strings = StringTable::Of(*world());
    // An index outside the table is ignored: no language change and no signal.
    if (index < 0 || index >= static_cast<int>(strings.languages().size())) return;
    strings.SetLanguage(strings.languages()[static_cast<size_t>(index)].code);
    // Redrawn before the signal goes out, so listeners already find currentLanguage and the marked
    // row up to date.
    ReloadLocalization();
    languageChosen.Emit(index);
}

void PopupSetting::Relabel() {
    ReloadLocalization();
}

void PopupSetting::OnButtonPrivacy() {
    // The browser service refuses anything but a web address and logs why.
    if (privacyUrl.empty()) {
        engine::Log::Warning("settings: no privacy policy address is configured");
        return;
    }
    world()->services().browser().OpenUrl(privacyUrl);
}
