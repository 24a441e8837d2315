// Every icon the shipped data names can be drawn: a name the window does not
// know shows up as a blank square on a card or a slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Icons.h"

namespace {

void CollectIcons(const nlohmann::json& j, const std::string& file, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A value starting with "." is a reference to a widget, not a picture's name.
            if ((it.key() == "icon" || it.key() == "Icon") && it->is_string() &&
                !it->get<std::string>().empty() && it->get<std::string>()[0] != '.')
                out.insert(it->get<std::string>() + "  (" + file + ")");
            CollectIcons(*it, file, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) CollectIcons(v, file, out);
    }
}

TEST(Icons, EveryIconTheAssetsNameIsDrawable) {
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SS_TEST_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << entry.path();
        CollectIcons(j, entry.path().filename().string(), named);
    }
    ASSERT_FALSE(named.empty());
    for (const std::string& n : named) {
        const std::string name = n.substr(0, n.find("  ("));
        EXPECT_TRUE(app::HasIcon(name)) << n;
    }
}

}  // namespace
