#pragma once
// Every text the player reads, by key, in the language they chose. The tables
// are data: assets/strings/languages.json lists the languages (code, the
// language's own name, whether its table is partial) and <code>.json holds a
// language's texts. English is complete; a key another language lacks shows the
// English text. A missing key, a missing or broken file is reported once and
// the game goes on in English: a text never blanks out.
//
// Adding a text: put the key and the English text in assets/strings/en.json,
// then the translations in the other files (the tests list what any lacks),
// and read it with Text("key") or Format("key", {...}) ("{0}" marks the first
// value), or give a layout's label a LocalizedText with the key.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"

namespace engine {
class World;
}

struct LanguageInfo {
    std::string code;  // "en", "fr" ...: also the table's file name
    std::string name;  // in the language's own script
    bool partial = false;
    bool rightToLeft = false;

    void Fields(engine::FieldVisitor& v);
};

class StringTable : public engine::Component {
    SS_COMPONENT(StringTable)
  public:
    static constexpr std::string_view kEnglish = "en";

    // The session's table; one is made (from the world's assets) when none is there yet.
    static StringTable& Of(engine::World& world);
    static const std::string& Text(engine::World& world, std::string_view key) { return Of(world).Text(key); }

    const std::string& Text(std::string_view key) const;
    std::string Format(std::string_view key, std::initializer_list<std::string_view> values) const;
    bool Has(std::string_view key) const;
    // A map's name: "map<n>.name" when the table has it, else the map list's own name.
    std::string MapName(int map, const std::string& listed) const;

    const std::vector<LanguageInfo>& languages() const { return languages_; }
    const LanguageInfo& language() const { return languages_[current_]; }
    int languageIndex() const { return current_; }
    // Switches to a listed language and stores the choice; false for a code the list lacks.
    bool SetLanguage(std::string_view code);

    // The English keys, for the checks that every language and layout has them.
    const std::map<std::string, std::string, std::less<>>& english() const { return english_; }

    // After the texts change: whatever shows a text shows it again.
    engine::Signal<> languageChanged;

    // Reads one language file's texts; false with the reason for a file that cannot be used.
    static bool ReadTable(const std::string& path, std::map<std::string, std::string, std::less<>>& out,
                          std::string& error);
    static std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Load();
    void UseLanguage(int index);
    std::string Folder() const;

    std::vector<LanguageInfo> languages_;
    int current_ = 0;
    std::map<std::string, std::string, std::less<>> english_;
    std::map<std::string, std::string, std::less<>> texts_;  // the chosen language's, when not English
    mutable std::set<std::string, std::less<>> missing_;     // keys reported once
};
