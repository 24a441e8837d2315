/*
 * Checks the store that turns model names into lists of coloured primitive parts. A new library
 * already knows the basic shapes; LoadJson and Add put composites beside them, and Clear takes
 * those away again. Each such change moves a generation number. The parameterised test feeds
 * broken files and expects an error that names the place, with the library left as it was.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/render/ModelLibrary.h"

using namespace engine;

TEST(ModelLibrary, HoldsEveryBuiltInShapeAsOnePartModel) {
    ModelLibrary lib;
    for (const char* name : {"box", "roundedBox", "cylinder", "sphere", "capsule", "cone", "plane"}) {
        const Model* m = lib.Find(name);
        ASSERT_NE(m, nullptr) << name;
        ASSERT_EQ(m->parts.size(), 1u);
        // Built-in shapes carry no colour of their own and take the one given by the renderer.
        EXPECT_TRUE(m->parts[0].useBaseColor);
    }
    EXPECT_EQ(lib.Find("fryer"), nullptr);
}

TEST(ModelLibrary, ReadsCompositesWithPartColoursShadesAndBounds) {
    ModelLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.LoadJson(R"({ "models": { "fryer": { "parts": [
        { "shape": "roundedBox", "pos": [0, 0.5, 0], "scale": [2, 1, 1], "color": "#ff0000" },
        { "shape": "cylinder", "pos": [0, 1.25, 0], "scale": 0.5, "rot": [90, 0, 0], "shade": 0.5 } ] } } })",
                             "kitchen.json", error))
        << error;
    const Model* m = lib.Find("fryer");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->parts.size(), 2u);
    EXPECT_EQ(m->parts[0].shape, Primitive::RoundedBox);
    const Color base(0.8f, 0.6f, 0.4f, 1);
    EXPECT_EQ(m->parts[0].ColorFor(base), Color(1, 0, 0, 1));  // fixed colour ignores the renderer's
    // This part has no colour, so its shade scales the base: 0.8, 0.6 and 0.4 become 0.4, 0.3 and
    // 0.2, while alpha stays 1.
    EXPECT_EQ(m->parts[1].ColorFor(base), Color(0.4f, 0.3f, 0.2f, 1));
    // The box is 2 wide around x = 0, hence -1 to 1, and 1 high around y = 0.5, so it starts at 0.
    // The cylinder reaches highest: its centre at 1.25 plus half of its 0.5 size gives 1.5.
    EXPECT_NEAR(m->boundsMin.x, -1, 1e-5f);
    EXPECT_NEAR(m->boundsMax.x, 1, 1e-5f);
    EXPECT_NEAR(m->boundsMin.y, 0, 1e-5f);
    EXPECT_NEAR(m->boundsMax.y, 1.5f, 1e-5f);
}

TEST(ModelLibrary, ChangesGenerationWhenModelsChange) {
    ModelLibrary lib;
    // Tests compare generations only for being different, so the size or direction of the step is
    // not fixed.
    const unsigned g = lib.generation();
    ModelPart leg;
    leg.shape = Primitive::Cylinder;
    lib.Add(Model{"stool", {leg}});
    EXPECT_NE(lib.generation(), g);
    const unsigned g2 = lib.generation();
    lib.Clear();
    EXPECT_NE(lib.generation(), g2);
    EXPECT_EQ(lib.Find("stool"), nullptr);
    // Clearing removes what was added but keeps the basic shapes, so a library can be refilled
    // without being rebuilt.
    EXPECT_NE(lib.Find("box"), nullptr);
}

struct BadModel {
    const char* json;
    const char* expected;  // part of the error
};
// Stands in the global namespace next to BadModel, where GoogleTest looks for it; without it the
// listing would show raw bytes.
void PrintTo(const BadModel& c, std::ostream* os) {
    *os << "error at " << c.expected;
}

class ModelLibraryErrors : public ::testing::TestWithParam<BadModel> {};

// A bad file is reported with its name and the failing field, and adds nothing.
TEST_P(ModelLibraryErrors, RejectsWholeFileWithPlace) {
    ModelLibrary lib;
    // Taken before loading, so the built-in shapes are counted in and any model left behind would
    // show.
    const size_t before = lib.size();
    std::string error;
    EXPECT_FALSE(lib.LoadJson(GetParam().json, "bad.json", error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_EQ(lib.size(), before);
    // Two of the files hold a valid "ok" before the broken model; it must not remain once the
    // later one fails.
    EXPECT_EQ(lib.Find("ok"), nullptr);
}

// In order: unknown shape, unknown key, unreadable colour, no parts, a built-in name taken again,
// JSON cut short, and no models section.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelLibraryErrors,
    ::testing::Values(BadModel{R"({ "models": { "ok": { "parts": [ { "shape": "box" } ] },
                                  "x": { "parts": [ { "shape": "teapot" } ] } } })",
                               "models.x.parts[0].shape"},
                      BadModel{R"({ "models": { "ok": { "parts": [ { "shape": "box" } ] },
                                  "x": { "parts": [ { "shape": "box", "colour": "#fff" } ] } } })",
                               "models.x.parts[0].colour"},
                      BadModel{R"({ "models": { "x": { "parts": [ { "color": "red!" } ] } } })",
                               "models.x.parts[0].color"},
                      BadModel{R"({ "models": { "x": { "parts": [] } } })", "models.x.parts"},
                      BadModel{R"({ "models": { "box": { "parts": [ { "shape": "box" } ] } } })", "built-in"},
                      BadModel{R"({ "models": { "x": )", "bad.json"},
                      BadModel{R"({ "shapes": {} })", "models"}),
    [](const auto& info) {
        // The place the error names, as an identifier: models.x.parts[0].shape -> models_x_parts_0_shape.
        std::string name;
        // A run of other characters gives a single underscore and none at the start, so "]." adds
        // one and not two.
        for (const char c : std::string(info.param.expected))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
            else if (!name.empty() && name.back() != '_')
                name += '_';
        while (!name.empty() && name.back() == '_') name.pop_back();
        // The index keeps names unique even if two cases expect the same text; the fifth case
        // becomes built_in_4.
        return name + "_" + std::to_string(info.index);
    });
