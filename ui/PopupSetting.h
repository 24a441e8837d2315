#pragma once
// The settings: four switches (sound effects, music, vibration, notifications)
// that flip the sound manager's stored settings, the language list and the
// privacy policy. The languages are the string table's (assets/strings/
// languages.json), each named in its own script; choosing one switches every
// text at once and is stored. The policy's address is the layout's data
// (assets/ui/PopupSettings.json), never built from what a player types; the
// address opens through the platform's browser, which takes web addresses only.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/StringTable.h"
#include "ui/BLBasePopUp.h"

class SwitchToggle;
class SoundManager;

namespace engine {
class Object;
class Text;
class Transform;
}  // namespace engine

// One row of the language list.
class LanguageRow : public engine::Component {
    SS_COMPONENT(LanguageRow)
  public:
    engine::Text* label = nullptr;
    engine::Object* selected = nullptr;  // shown on the language in use

    void Fields(engine::FieldVisitor& v) override;
};

class PopupSetting : public BLBasePopUp {
    SS_COMPONENT(PopupSetting)
  public:
    SwitchToggle* toggleSound = nullptr;
    SwitchToggle* toggleMusic = nullptr;
    SwitchToggle* toggleVibration = nullptr;
    SwitchToggle* toggleNotify = nullptr;
    engine::Transform* languageList = nullptr;  // where the rows go
    std::string languageRow = "ui/LanguageRow";
    int currentLanguage = 0;  // the language in use, an index into the table's languages
    engine::Object* btnPrivacy = nullptr;
    std::string privacyUrl;

    // A language was chosen (its index in the list), after every text switched.
    engine::Signal<int> languageChosen;

    void Fields(engine::FieldVisitor& v) override;

    void Show() override;
    // The switches as the sound manager has them.
    void ReloadAll();
    void ReloadLocalization();
    void ChangeLocale(int index);
    // The texts this popup writes itself, again in the language now chosen.
    void Relabel() override;
    void OnButtonPrivacy();

    const std::vector<LanguageRow*>& rows() const { return rows_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Bind(SwitchToggle* toggle, void (SoundManager::*flip)(), bool SoundManager::*flag);
    std::vector<LanguageRow*> rows_;
    ContextConnection<SoundManager> switchesWatch_;
};
