/*
 * Loads the language list and the text tables, then answers each key from the chosen language,
 * then from English, then with the key itself. Load must settle the list before it calls
 * UseLanguage, since that works by index and takes index 0 to be English. A switch refills only
 * the chosen language's table; the English one stays loaded as the fallback.
 */
#include "foundation/StringTable.h"

#include <filesystem>

#include "data/DataLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"

void LanguageInfo::Fields(engine::FieldVisitor& v) {
    v("code", code);
    v("name", name);
    v("partial", partial);
    v("rightToLeft", rightToLeft);
}

namespace {

struct LanguageList {
    std::vector<LanguageInfo> languages;
    void Fields(engine::FieldVisitor& v) { v("languages", languages); }
};

}  // namespace

StringTable& StringTable::Of(engine::World& world) {
    if (StringTable* t = world.context().Get<StringTable>()) return *t;
    engine::Object* o = world.CreateObject("StringTable");
    StringTable* t = o->AddComponent<StringTable>();
    // Provides the table only when Awake has not already done so.
    if (!world.context().Get<StringTable>()) world.context().Provide(t);  // a holder made inactive
    return *t;
}

void StringTable::Awake() {
    if (!context()->Get<StringTable>()) context()->Provide(this);
    Load();
}

void StringTable::OnDestroy() {
    context()->Withdraw(this);
}

std::string StringTable::Folder() const {
    return world()->options().assetRoot + "/strings/";
}

// Reads into a local map and moves it out at the end, so a failure leaves `out` as it was. A
// single value that is not a text rejects the whole file.
bool StringTable::ReadTable(const std::string& path, std::map<std::string, std::string, std::less<>>& out,
                            std::string& error) {
    engine::Json doc;
    if (!data::ReadJsonFile(path, doc, error)) return false;
    // A document that is no object takes the same end() path as one without "texts", so one test
    // covers both.
    const auto texts = doc.is_object() ? doc.find("texts") : doc.end();
    if (texts == doc.end() || !texts->is_object()) {
        error = path + ": expected an object with \"texts\"";
        return false;
    }
    std::map<std::string, std::string, std::less<>> read;
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        if (!it.value().is_string()) {
            error = path + ": texts." + it.key() + ": expected a text";
            return false;
        }
        read.emplace(it.key(), it.value().get<std::string>());
    }
    out = std::move(read);
    return true;
}

void StringTable::Load() {
    const std::string folder = Folder();
    LanguageList list;
    std::string error;
    if (!data::LoadDataAsset(folder + "languages.json", list, error)) engine::Log::Error("strings: ", error);
    languages_.clear();
    // An entry without a code is dropped, and so is one without a name, unless it is English.
    for (LanguageInfo& l : list.languages)
        if (!l.code.empty() && (l.code == kEnglish || !l.name.empty())) languages_.push_back(std::move(l));
    // English must sit at index 0, because UseLanguage loads no second table for that index. A
    // list of fr, en becomes en, fr, with the listed English entry replaced by the one built here.
    if (languages_.empty() || languages_[0].code != kEnglish) {
        std::erase_if(languages_, [](const LanguageInfo& l) { return l.code == kEnglish; });
        languages_.insert(languages_.begin(), LanguageInfo{std::string(kEnglish), "English", false, false});
    }
    if (!ReadTable(folder + "en.json", english_, error)) {
        engine::Log::Error("strings: ", error, "; texts show their keys");
        english_.clear();
    }
    const std::string stored = world()->store().GetString(StoreKey::Language, kEnglish);
    int index = -1;
    for (size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == stored) index = static_cast<int>(i);
    // The stored code is left as it is, so the choice applies again once the list has that
    // language.
    if (index < 0) {
        engine::Log::Error("strings: no language '", stored, "' in ", folder,
                           "languages.json; showing English");
        index = 0;
    }
    UseLanguage(index);
}

void StringTable::UseLanguage(int index) {
    current_ = index;
    // Cleared before anything can fail: with an empty table every lookup falls through to English.
    texts_.clear();
    if (index == 0) return;
    const std::string path = Folder() + languages_[index].code + ".json";
    std::string error;
    if (!std::filesystem::exists(path)) {
        // A partial language may have no file at all; for the others that is an error.
        if (!languages_[index].partial) engine::Log::Error("strings: ", path, " is missing; showing English");
        return;
    }
    if (!ReadTable(path, texts_, error)) engine::Log::Error("strings: ", error, "; showing English");
}

bool StringTable::SetLanguage(std::string_view code) {
    for (size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i].code != code) continue;
        // Stored even when the language is already showing. After a fallback from an unknown code,
        // picking English has to replace that code. The signal comes only after the new table is
        // in, so listeners read the new texts.
        world()->store().SetString(StoreKey::Language, code);
        if (static_cast<int>(i) != current_) {
            UseLanguage(static_cast<int>(i));
            languageChanged.Emit();
        }
        return true;
    }
    return false;
}

bool StringTable::Has(std::string_view key) const {
    return english_.find(key) != english_.end();
}

// The reference points into one of the tables. One taken from the chosen language's table dangles
// after the next UseLanguage, so copy a text that must outlive a switch.
const std::string& StringTable::Text(std::string_view key) const {
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    if (auto it = english_.find(key); it != english_.end()) return it->second;
    auto [it, added] = missing_.emplace(key);
    if (added) engine::Log::Error("strings: no text for the key '", key, "'");
    return *it;  // the key itself: visible, never blank
}

std::string StringTable::MapName(int map, const std::string& listed) const {
    // Has looks at the English table only, so a name present just in a translation is not used.
    const std::string key = "map" + std::to_string(map) + ".name";
    return Has(key) ? Text(key) : listed;
}

// Replaces "{0}" to "{9}" in one pass, without rescanning inserted values. "{0}/{1}" with "3" and
// "10" gives "3/10"; with one value the "{1}" vanishes. "{10}" is no marker and stays as written.
std::string StringTable::Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(pattern[i + 1] - '0');
            if (n < values.size()) out += values.begin()[n];
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string StringTable::Format(std::string_view key, std::initializer_list<std::string_view> values) const {
    return Fill(Text(key), values);
}
