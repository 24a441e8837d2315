// Every clip the game names, in its data or its code, is in the sound library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Synth.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "ui/SoundManager.h"

namespace {

using Json = nlohmann::json;

// The components whose every text names a clip, and the fields that name one anywhere.
bool NamesClips(const std::string& component) {
    // Under these components any text counts as a clip name, whatever its field is called.
    return component == "SoundManager" || component == "BLSoundManager";
}
bool IsClipField(const std::string& key) {
    return key == "clip" || key == "mySound" || key == "buttonSound";
}

// Collects a string, or the strings in an array at any depth. Empty strings are skipped, as they
// name no clip, and objects are left for Walk to search.
void Texts(const Json& j, std::set<std::string>& out) {
    if (j.is_string() && !j.get<std::string>().empty()) out.insert(j.get<std::string>());
    if (j.is_array())
        for (const Json& e : j) Texts(e, out);
}

// Visits the whole document and gathers clip names into a set, so repeats count once. For example,
// {"SoundManager": {"a": "X", "b": ["Y", ""]}} gives X and Y.
void Walk(const Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (NamesClips(it.key()) && it->is_object()) {
                for (const Json& v : *it) Texts(v, out);
            } else if (IsClipField(it.key())) {
                Texts(*it, out);
            }
            // Goes on into members already matched too, since clip fields may sit deeper inside
            // them.
            Walk(*it, out);
        }
    } else if (j.is_array()) {
        for (const Json& e : j) Walk(e, out);
    }
}

std::set<std::string> Library() {
    std::set<std::string> names;
    // The names come from the clips the app really synthesizes, so there is no separate list to
    // keep in step.
    for (const auto& clip : app::SynthesizeGameClips()) names.insert(clip->name());
    return names;
}

}  // namespace

TEST(ClipNames, EveryClipTheAssetsNameIsInTheSoundLibrary) {
    const std::set<std::string> library = Library();
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SS_TEST_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, bad JSON gives a discarded value, which the next line
        // reports along with the file's path.
        const Json j = Json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << entry.path();
        ++files;
        std::set<std::string> named;
        Walk(j, named);
        // An EXPECT here lets one run list all the unknown clips, whereas an unreadable file ends
        // the test at once.
        for (const std::string& clip : named)
            EXPECT_TRUE(library.count(clip)) << entry.path() << " names the clip \"" << clip << "\"";
    }
    // Without this, a folder holding no JSON files would pass without checking anything.
    EXPECT_GT(files, 0);
}

TEST(ClipNames, EveryClipTheSoundManagerNamesByDefaultIsInTheSoundLibrary) {
    const std::set<std::string> library = Library();
    engine::World world;
    // No data is loaded into the component, so the names it reports are its built-in defaults.
    auto* sounds = world.CreateObject("Sounds")->AddComponent<SoundManager>();
    const auto names = sounds->ClipNames();
    // A lower bound, so that an empty or badly shortened list cannot pass the loop below
    // unnoticed.
    EXPECT_GE(names.size(), 15u);
    for (const std::string& clip : names) EXPECT_TRUE(library.count(clip)) << clip;
}
