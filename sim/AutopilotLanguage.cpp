// On its one look at the settings, the autopilot tries the language list as a
// curious player would: it picks another finished translation, sees every text
// switch, and goes back to the language it came with, both by the list's rows.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "foundation/StringTable.h"
#include "sim/Autopilot.h"
#include "ui/PopupSetting.h"

engine::Object* Autopilot::LanguageRowFor(PopupSetting& popup) {
    const std::vector<LanguageRow*>& rows = popup.rows();
    const std::vector<LanguageInfo>& languages = StringTable::Of(world_).languages();
    if (languageStep_ == 0) {
        languageStep_ = 1;
        languageStart_ = popup.currentLanguage;
        for (size_t k = 1; k < rows.size() && k < languages.size(); ++k) {
            const size_t i = (static_cast<size_t>(languageStart_) + k) % rows.size();
            if (!languages[i].partial) return rows[i]->gameObject();
        }
        languageStep_ = 2;  // nothing else to try
        return nullptr;
    }
    if (languageStep_ == 1) {
        languageStep_ = 2;
        if (languageStart_ >= 0 && static_cast<size_t>(languageStart_) < rows.size())
            return rows[static_cast<size_t>(languageStart_)]->gameObject();
    }
    return nullptr;
}
