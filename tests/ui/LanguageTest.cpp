// The string table as players meet it: every key the code and the layouts name
// has its English text, every finished translation has them all with the same
// blanks to fill, choosing a language switches the HUD and the open settings at
// once and a restart keeps it, and a broken language file shows English with
// one error instead of blank labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "UiTestEnv.h"
#include "data/DataLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShaping.h"
#include "engine/ui/UiDriver.h"
#include "foundation/LocalizedText.h"
#include "foundation/StoreKey.h"
#include "foundation/StringTable.h"
#include "support/TempDir.h"
#include "ui/PopupSetting.h"
#include "ui/UIController.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::map<std::string, std::string, std::less<>>;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A failed read is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The caller then goes on with whatever was read, so it should check for an empty table.
Texts English() {
    Texts en;
    std::string error;
    EXPECT_TRUE(StringTable::ReadTable(uitest::Assets() + "/strings/en.json", en, error)) << error;
    return en;
}

// The "{0}" blanks a text has, in order of number.
std::set<std::string> Blanks(const std::string& text) {
    std::set<std::string> out;
    // Only a single digit between braces counts, so "{10}" is not a blank here. The pattern is
    // static to be compiled once, not for every text.
    static const std::regex blank(R"(\{[0-9]\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), blank); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// Every key named in a layout, a prefab, a map or a data file: a LocalizedText's key, and the
// fields that hold keys (skin names and how to get them, the tutorial's captions).
void KeysInJson(const engine::Json& j, const std::string& field, std::vector<std::string>& out) {
    // The walk goes down through every object and array, and field carries the name under which j
    // was found. An object that holds "nameSkin" is passed on as "skin" instead, which is how its
    // members are recognised one level further down.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "LocalizedText" && it->is_object() && it->contains("key"))
                out.push_back((*it)["key"].get<std::string>());
            // An "info" is taken as a key only inside a skin; elsewhere a field of that name may
            // hold something else.
            if ((it.key() == "nameSkin" || (it.key() == "info" && field == "skin")) && it->is_string())
                out.push_back(it->get<std::string>());
            // A skin's "info" names the event or feature that gives it.
            KeysInJson(*it, it->is_object() && it->contains("nameSkin") ? "skin" : it.key(), out);
        }
    } else if (j.is_array()) {
        // Elements inherit the name of their array, so strings listed under a field are judged as
        // if each stood there alone. Skins in a list are marked one by one.
        for (const auto& e : j) KeysInJson(e, e.is_object() && e.contains("nameSkin") ? "skin" : field, out);
    } else if (j.is_string() && field.size() > 4 && field.rfind("Text") == field.size() - 4 &&
               j.get<std::string>().rfind("tutorial.", 0) == 0) {
        // The field must end in "Text" with something before it: in "stepText" the last "Text"
        // starts at 4, which is 8 - 4. The value must also start with "tutorial.", so plain
        // wording in such a field is not taken for a key.
        out.push_back(j.get<std::string>());
    } else if (j.is_string() && field == "text" && j.get<std::string>().rfind("tutorial.", 0) == 0) {
        out.push_back(j.get<std::string>());
    }
}

TEST(StringTables, EveryKeyTheLayoutsDataAndCodeNameHasAnEnglishText) {
    const Texts en = English();
    ASSERT_FALSE(en.empty());
    std::set<std::string> prefixes;
    // The prefix is the part before the first dot, "settings" for "settings.title". The search
    // through the code below relies on this set.
    for (const auto& [key, text] : en) prefixes.insert(key.substr(0, key.find('.')));

    const fs::path assets = uitest::Assets();
    std::vector<std::string> named;
    for (const char* folder : {"ui", "prefabs", "maps", "data"})
        for (const auto& f : fs::recursive_directory_iterator(assets / folder)) {
            if (f.path().extension() != ".json") continue;
            engine::Json doc;
            std::string error;
            ASSERT_TRUE(data::ReadJsonFile(f.path().string(), doc, error)) << error;
            // The keys are gathered per file first so that a failure can name the file, and only
            // then added to the total.
            std::vector<std::string> keys;
            KeysInJson(doc, "", keys);
            for (const std::string& k : keys)
                EXPECT_TRUE(en.count(k)) << f.path() << " names the key '" << k << "'";
            named.insert(named.end(), keys.begin(), keys.end());
        }
    // A walk that found nothing would pass every check above, so a minimum is required.
    EXPECT_GT(named.size(), 100u) << "the layouts name their texts by key";

    // In code a key is a literal "prefix.name" with one of the table's prefixes.
    const fs::path source = fs::absolute(assets).parent_path();
    // The quotes belong to the pattern, so the whole literal must be two names joined by one dot:
    // "settings.title" fits, a longer sentence does not. The raw string needs the re delimiter
    // because the pattern itself contains a parenthesis followed by a quote, which would otherwise
    // end it.
    static const std::regex literal(R"re("([a-z][A-Za-z0-9]*)\.([a-z][A-Za-z0-9]*)")re");
    int inCode = 0;
    for (const char* folder :
         {"foundation", "services", "stations", "player", "bots", "venues", "progression", "ui"})
        for (const auto& f : fs::recursive_directory_iterator(source / folder)) {
            if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
            // The matches point into this string, so it needs a name and must live as long as the
            // loop over them.
            const std::string text = ReadAll(f.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
                 it != std::sregex_iterator(); ++it) {
                // File names such as "en.json" fit the pattern too; they are passed over as long
                // as no key in the English table has that prefix.
                if (!prefixes.count((*it)[1].str())) continue;
                const std::string key = (*it)[1].str() + "." + (*it)[2].str();
                ++inCode;
                EXPECT_TRUE(en.count(key)) << f.path() << " reads the key '" << key << "'";
            }
        }
    EXPECT_GT(inCode, 50) << "the code reads its texts by key";
}

TEST(StringTables, EveryFinishedLanguageHasEveryEnglishKeyWithTheSameBlanks) {
    const Texts en = English();
    // The loader fills the list through Fields, so the name given there must match the one in
    // languages.json.
    struct List {
        std::vector<LanguageInfo> languages;
        void Fields(engine::FieldVisitor& v) { v("languages", languages); }
    } list;
    std::string error;
    ASSERT_TRUE(data::LoadDataAsset(uitest::Assets() + "/strings/languages.json", list, error)) << error;
    ASSERT_FALSE(list.languages.empty());
    EXPECT_EQ(list.languages[0].code, "en");
    int finished = 0;
    for (const LanguageInfo& l : list.languages) {
        SCOPED_TRACE(l.code);
        EXPECT_FALSE(l.name.empty()) << "the list shows each language by its own name";
        const std::string path = uitest::Assets() + "/strings/" + l.code + ".json";
        // A partial language may have no file yet. If it has one, its texts are checked like the
        // others, and a finished language without a file fails at the read below.
        if (l.partial && !fs::exists(path)) continue;
        Texts texts;
        ASSERT_TRUE(StringTable::ReadTable(path, texts, error)) << error;
        for (const auto& [key, text] : texts) {
            EXPECT_TRUE(en.count(key)) << "a key English lacks: " << key;
            // EXPECT lets the loop go on after an unknown key, and at() would then throw, so the
            // key is tested again.
            if (en.count(key)) {
                // Blanks are compared as sets: a translation may put {1} before {0} or repeat one,
                // but may not lose or invent any.
                EXPECT_EQ(Blanks(text), Blanks(en.at(key))) << key << ": " << text;
            }
            EXPECT_FALSE(text.empty()) << key;
        }
        // A partial language may lack keys, so only finished ones are compared in this direction
        // too. Together the two loops demand exactly the English set of keys.
        if (l.partial) continue;
        ++finished;
        for (const auto& [key, text] : en) EXPECT_TRUE(texts.count(key)) << "no text for " << key;
    }
    EXPECT_GE(finished, 3) << "English, French and Spanish are finished";
}

// The preference store is kept apart from the world, so a test can drop the world and build
// another on the same save.
class Languages : public uitest::Env {
  protected:
    UIController* BuildHudWorld() {
        NewWorld(uitest::Assets());
        engine::Object* root = world->CreateObject("HUD");
        UIController* ui = BuildHud(*world, &root->transform);
        Tick(2);
        return ui;
    }
    // A HUD label the layout names by key, and the settings popup's title.
    static engine::Text* Label(engine::Object* o) {
        return o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
    }
    // Gives the text beside the first LocalizedText that has this key, or null when the HUD has
    // none.
    static engine::Text* Keyed(UIController& ui, std::string_view key) {
        std::vector<LocalizedText*> all;
        ui.gameObject()->GetComponentsInChildren<LocalizedText>(all, true);
        for (LocalizedText* l : all)
            if (l->key == key) return l->GetComponent<engine::Text>();
        return nullptr;
    }
    // The settings popup has its rows in the order of the language list, so this index serves for
    // both. Callers must rule out -1 before casting to size_t, where it would become a huge index.
    static int RowOf(const StringTable& strings, std::string_view code) {
        for (size_t i = 0; i < strings.languages().size(); ++i)
            if (strings.languages()[i].code == code) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Languages, ChoosingOneSwitchesTheHudAndTheOpenSettingsAtOnceAndARestartKeepsIt) {
    UIController* ui = BuildHudWorld();
    ASSERT_NE(ui, nullptr);
    engine::Text* hudLabel = Keyed(*ui, "hud.buttonShopLabel");
    ASSERT_NE(hudLabel, nullptr);
    EXPECT_EQ(hudLabel->text, "Shop");
    // The HUD holds this popup by a more general type, and the rows are reached only through
    // PopupSetting. The cast gives null if another kind of popup is in its place.
    auto* popup = dynamic_cast<PopupSetting*>(ui->popups.popupSetting);
    ASSERT_NE(popup, nullptr);
    // Switched on by hand so that the press does not depend on what the HUD's gates show.
    ui->featureButtons.buttonSetting->SetActive(true);
    ASSERT_TRUE(engine::UiDriver::Click(*world, ui->featureButtons.buttonSetting));
    Tick(30);
    ASSERT_TRUE(popup->IsOpen());
    engine::Text* title = Keyed(*ui, "settings.title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Settings");

    const int french = RowOf(StringTable::Of(*world), "fr");
    ASSERT_GE(french, 0);
    ASSERT_LT(french, static_cast<int>(popup->rows().size()));
    EXPECT_EQ(popup->rows()[static_cast<size_t>(french)]->label->text, "Français");
    ASSERT_TRUE(engine::UiDriver::Click(*world, popup->rows()[static_cast<size_t>(french)]->gameObject()));
    // No Tick stands between the press and these checks, so both labels have to change during the
    // click, through the same pointers that read the English texts before.
    EXPECT_EQ(hudLabel->text, "Boutique") << "the HUD switches with the press";
    EXPECT_EQ(title->text, "Réglages") << "so does the open popup";
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(popup->rows()[static_cast<size_t>(french)]->selected->activeSelf());
    // Row 0 is English, the language in use until now: the mark has moved and not merely been
    // added.
    EXPECT_FALSE(popup->rows()[0]->selected->activeSelf());
    EXPECT_EQ(store->GetString(StoreKey::Language), "fr");

    // A restart on the same save.
    world.reset();
    // The earlier HUD, popup and label pointers died with their world, so the label is looked up
    // again. Only the store can have carried the choice over.
    ui = BuildHudWorld();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Keyed(*ui, "hud.buttonShopLabel")->text, "Boutique");
    EXPECT_EQ(StringTable::Of(*world).language().code, "fr");
}

// The label holds the text already shaped and put in drawing order, so it is compared with the
// joined letter forms and not with the name as it is written in languages.json.
TEST_F(Languages, TheArabicNameIsDrawnJoinedFromRightToLeft) {
    UIController* ui = BuildHudWorld();
    auto* popup = dynamic_cast<PopupSetting*>(ui->popups.popupSetting);
    ASSERT_NE(popup, nullptr);
    ui->featureButtons.buttonSetting->SetActive(true);
    ASSERT_TRUE(engine::UiDriver::Click(*world, ui->featureButtons.buttonSetting));
    Tick(5);
    const int arabic = RowOf(StringTable::Of(*world), "ar");
    ASSERT_GE(arabic, 0);
    // Alef, lam, ain, reh, beh, yeh, teh marbuta: each letter in the form its neighbours give it,
    // the last letter first.
    EXPECT_EQ(popup->rows()[static_cast<size_t>(arabic)]->label->text,
              "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D");
    EXPECT_EQ(engine::VisualOrder("Français"), "Français") << "text without Arabic letters is left as it is";
    // Two characters go in and one comes out, so shaped text can be shorter than its source.
    EXPECT_EQ(engine::VisualOrder("\u0644\u0627"), "\uFEFB") << "lam and alef make one glyph";
}

// A language file that cannot be used: the game shows English and says so once.
TEST_F(Languages, ABrokenLanguageFileShowsEnglishWithOneError) {
    struct Case {
        const char* name;
        const char* file;  // null: no file at all
    };
    // The file fails at a different depth each time: cut off in mid-text, the wrong type for the
    // whole table, the wrong type for a single text, and not there at all.
    const Case cases[] = {
        {"not JSON", "{ \"texts\": { \"settings.title\": "},
        {"texts not an object", "{ \"texts\": [\"Réglages\"] }"},
        {"a text that is a number", "{ \"texts\": { \"settings.title\": 3 } }"},
        {"no file", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so the last one cannot find an xx.json written by a case
        // before it.
        testfiles::TempDir dir;
        fs::create_directories(dir.path() / "strings");
        // These unnamed streams close at the end of their statements, so the files are complete
        // before NewWorld reads them.
        std::ofstream(dir.path() / "strings/languages.json")
            << R"({"languages": [{"code": "en", "name": "English"}, {"code": "xx", "name": "Xx"}]})";
        std::ofstream(dir.path() / "strings/en.json") << R"({"texts": {"settings.title": "Settings"}})";
        if (c.file) std::ofstream(dir.path() / "strings/xx.json") << c.file;
        // A fresh store with the language already chosen makes the new world start in the broken
        // one, as after a restart.
        store = std::make_shared<engine::MemoryPreferenceStore>();
        store->SetString(StoreKey::Language, "xx");
        // Capturing begins before the world is made, so the error is caught whether it is logged
        // while loading or at the first text.
        engine::Log::CaptureForTests(true);
        NewWorld(dir.path().string());
        StringTable& strings = StringTable::Of(*world);
        EXPECT_EQ(strings.Text("settings.title"), "Settings");
        // Asked twice on purpose: the second answer must not log the error again.
        EXPECT_EQ(strings.Text("settings.title"), "Settings");
        const std::string log = engine::Log::Captured();
        engine::Log::CaptureForTests(false);
        size_t errors = 0;
        // Counts how often the table's log prefix appears, stepping one past each hit so that the
        // search moves on.
        for (size_t at = log.find("strings:"); at != std::string::npos; at = log.find("strings:", at + 1))
            ++errors;
        EXPECT_EQ(errors, 1u) << log;
        EXPECT_NE(log.find("xx.json"), std::string::npos) << "the error names the file: " << log;
        // The world goes before dir leaves scope, so it never outlives the folder it was built on.
        world.reset();
    }
}

TEST_F(Languages, AMissingKeyShowsTheKeyAndIsReportedOnce) {
    NewWorld(uitest::Assets());
    engine::Log::CaptureForTests(true);
    StringTable& strings = StringTable::Of(*world);
    EXPECT_EQ(strings.Text("shop.noSuchText"), "shop.noSuchText");
    // Both ways of reading the key share a single report, and Format also falls back to the bare
    // key when it has values to fill in.
    EXPECT_EQ(strings.Format("shop.noSuchText", {"1"}), "shop.noSuchText");
    const std::string log = engine::Log::Captured();
    engine::Log::CaptureForTests(false);
    // The first and last hits are equal when the key appears once, but also when it does not
    // appear at all, as both are then npos. The next check rules that out.
    EXPECT_EQ(log.find("shop.noSuchText"), log.rfind("shop.noSuchText")) << log;
    EXPECT_NE(log.find("shop.noSuchText"), std::string::npos) << log;
}

TEST(StringTables, FillingPutsEachValueInItsBlank) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* filled;
    };
    // A blank whose number has no value becomes empty, as {1} does when only "a" is given. Braces
    // around anything but a number stay as written, and so does an opening brace that ends the
    // text.
    const Case cases[] = {
        {"Level {0}", {"3"}, "Level 3"},
        {"Chance today: {0}/{1}", {"1", "2"}, "Chance today: 1/2"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"no value for {1}", {"a"}, "no value for "},
        {"braces {x} stay", {"a"}, "braces {x} stay"},
        {"ends with {", {"a"}, "ends with {"},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> views(c.values.begin(), c.values.end());
        std::string out;
        // The values are passed as a braced list, whose length is fixed in the source, so each
        // count needs its own call. A case must therefore have one or two values; with none, the
        // second branch would read past the end of views.
        if (views.size() == 1)
            out = StringTable::Fill(c.pattern, {views[0]});
        else
            out = StringTable::Fill(c.pattern, {views[0], views[1]});
        EXPECT_EQ(out, c.filled) << c.pattern;
    }
}

}  // namespace
