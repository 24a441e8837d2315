/*
 * Checks how scenes and prefabs written as JSON become live objects, and how faulty input is
 * refused. The fixture lays out a temporary folder with one fryer prefab, and each test opens
 * worlds rooted there and loads from text, from a map file over several ticks, or by instantiating
 * a prefab. Failed loads are expected to return an error or null and to leave the world empty. The
 * last test runs the other way and writes a component's fields out as JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::Kind;
using coretest::Station;

namespace {
namespace fs = std::filesystem;

// Gives each test its own folder on disk, made in SetUp and removed in TearDown, so files written
// by one test never reach the next.
class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::Register();
        // The scenes name this layer as text; the build test expects "Bot" to come out as 8.
        Layers::Define(8, "Bot");
        // The process id and test name keep tests that run at the same time in separate folders.
        root_ = fs::temp_directory_path() / ("ss_loader_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "maps");
        fs::create_directories(root_ / "prefabs/stations");
        // "./Pile" is relative to the object that carries the component, so each copy of the
        // prefab can point to its own pile.
        Write("prefabs/stations/fryer.json", R"({
            "name": "Fryer",
            "components": { "Station": { "timeToProcess": 3, "output": "Fried", "pile": "./Pile" } },
            "children": [ { "name": "Pile", "pos": [1, 0, 0] },
                          { "name": "Spot", "pos": [0, 0, -1] } ] })");
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
    WorldOptions Options() { return {root_.string()}; }

    fs::path root_;
};
}  // namespace

TEST_F(SceneLoaderTest, BuildsObjectsFieldsPrefabsAndReferences) {
    World world(Options());
    // Fryer1 refers to Counter, which stands later in the text, so references can be resolved only
    // once the objects they name exist. The instance's "fields" are laid over the prefab's values:
    // capacity is added while timeToProcess stays 3.
    const std::string scene = R"({ "scene": "Map0", "objects": [
        { "name": "Kitchen", "children": [
            { "prefab": "stations/fryer", "name": "Fryer1", "pos": [4, 0, 6], "rotY": 90,
              "fields": { "Station": { "capacity": 7, "next": "Counter", "spots": ["./Spot", "Counter"] } } } ] },
        { "name": "Counter", "layer": "Bot", "tag": "Player", "active": false,
          "components": { "Station": { "inputs": ["Fried", 1, "Boxed", 42], "title": "Till",
                                       "tint": "#ff8000", "offset": [0, 1, 0],
                                       "prices": [ { "amount": 5, "kind": "Boxed" } ] } } } ] })";
    std::string error;
    ASSERT_TRUE(world.LoadSceneFromJson("Map0", scene, &error)) << error;

    Object* fryer = world.Find("Kitchen/Fryer1");
    ASSERT_NE(fryer, nullptr);
    auto* s = fryer->GetComponent<Station>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->timeToProcess, 3);  // from the prefab
    EXPECT_EQ(s->capacity, 7);             // from the instance
    EXPECT_EQ(s->output, Kind::Fried);
    EXPECT_EQ(s->pile, world.Find("Kitchen/Fryer1/Pile"));
    // Find reaches Counter even though the scene makes it inactive.
    Object* counter = world.Find("Counter");
    EXPECT_EQ(s->next, counter->GetComponent<Station>());
    ASSERT_EQ(s->spots.size(), 2u);
    // A path without "./" starts at the scene's root, and a list of spots holds transforms, not
    // objects.
    EXPECT_EQ(s->spots[1], &counter->transform);
    // Kitchen has no position of its own, so the fryer's world x is its local 4.
    EXPECT_NEAR(fryer->transform.position().x, 4, 1e-5);
    // The pile sits 1 m along the fryer's local x, which a 90 degree turn points along -z.
    EXPECT_NEAR(s->pile->transform.position().z, 5, 1e-4);

    auto* c = counter->GetComponent<Station>();
    // Enum entries may be names or numbers: "Fried" and 1 both read as Kind::Fried.
    EXPECT_EQ(c->inputs, (std::vector<Kind>{Kind::Fried, Kind::Fried, Kind::Boxed, static_cast<Kind>(42)}))
        << "a number no value has is carried unchanged";
    EXPECT_EQ(counter->layer, 8);
    EXPECT_EQ(counter->tag, "Player");
    EXPECT_FALSE(counter->activeSelf());
    // The green byte of #ff8000 is hex 80, which is 128, so the channel is 128/255 or about 0.502.
    EXPECT_FLOAT_EQ(c->tint.g, 128 / 255.0f);
    ASSERT_EQ(c->prices.size(), 1u);
    EXPECT_EQ(c->prices[0].kind, Kind::Boxed);
}

TEST_F(SceneLoaderTest, ReportsTheFileObjectAndFieldAndLeavesNothing) {
    // The large numbers are picked for the type they overflow. 1e400 is beyond a double, so
    // parsing itself fails, while 1e300 fits a double but not a float. 18446744073709551615 is
    // 2^64 - 1, which would wrap to -1 in a signed integer. 4294967304 is 2^32 + 8, which cut to
    // 32 bits would pass for the defined layer 8.
    struct Case {
        const char* scene;
        const char* expected;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": {"Station": {"capacity": "many"}}}]})",
         "A > Station.capacity: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": {"Station": {"output": "Boiled"}}}]})",
         "A > Station.output: unknown value \"Boiled\""},
        {R"({"objects": [{"name": "A", "components": {"Station": {"capcity": 2}}}]})",
         "A > Station.capcity: unknown field"},
        {R"({"objects": [{"name": "A", "components": {"Stove": {}}}]})", "A: unknown component 'Stove'"},
        {R"({"objects": [{"name": "A", "components": {"Station": {"next": "Nowhere"}}}]})",
         "A > Station.next: no object at 'Nowhere'"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": {"Station": {"next": "A"}}}]})",
         "B > Station.next: 'A' has no Station"},
        {R"({"objects": [{"name": "A", "children": [{"prefab": "stations/oven"}]}]})",
         "A/stations/oven: prefab 'stations/oven' not found"},
        {R"({"objects": [{"name": "A", "prices": 3}]})", "A: unknown key 'prices'"},
        {R"({"objects": [{"name": "A", "components": {"Station": {"prices": [{"amount": 1.5}]}}}]})",
         "A > Station.prices[0].amount: expected a whole number"},
        {R"({"objects": [{"name": "A", "layer": "Nope"}]})", "A.layer: unknown layer"},
        {R"({"objects": [ {"name": "A",} ]})", "malformed JSON"},
        // Numbers beyond what the field can hold are refused, not wrapped, clipped or thrown.
        {R"({"objects": [{"name": "A", "components": {"Station": {"timeToProcess": 1e400}}}]})",
         "malformed JSON"},
        {R"({"objects": [{"name": "A", "components": {"Station": {"timeToProcess": 1e300}}}]})",
         "A > Station.timeToProcess: number out of range"},
        {R"({"objects": [{"name": "A", "components": {"Station": {"capacity": 18446744073709551615}}}]})",
         "A > Station.capacity: number out of range"},
        {R"({"objects": [{"name": "A", "components": {"Station": {"offset": [0, 1e300, 0]}}}]})",
         "A > Station.offset: expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "rotY": 1e300}]})", "A.rotY: number out of range"},
        {R"({"objects": [{"name": "A", "scale": -1e300}]})", "A.scale: number out of range"},
        {R"({"objects": [{"name": "A", "layer": 4294967304}]})", "A.layer: unknown layer"},
        // A name of the wrong type is a reported fault, not a thrown exception.
        {R"({"objects": [{"name": [1, 2, 3]}]})", "Object: \"name\" must be a text"},
        {R"({"objects": [{"name": 5, "prefab": "stations/oven"}]})", "prefab 'stations/oven' not found"},
    };
    for (const Case& c : cases) {
        // A new world for each case makes the zero object count below speak for that case alone.
        World world(Options());
        std::string error;
        EXPECT_FALSE(world.LoadSceneFromJson("Bad", c.scene, &error)) << c.scene;
        // The expected text is only searched for, so the message may carry more around it, such as
        // where the fault was found.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        EXPECT_EQ(world.ObjectCount(), 0u) << "half-loaded objects left by: " << c.scene;
        // The scene's name must stay unknown too, not just its objects.
        EXPECT_EQ(world.GetScene("Bad"), nullptr);
    }
}

TEST_F(SceneLoaderTest, NestingBeyondAnyRealLayoutIsRefusedNotAStackOverflow) {
    // Builds valid JSON of any depth by opening every level, adding the innermost text and closing
    // them all. nested(1, "") gives {"objects": [{"name": "n", "children": []}]}.
    const auto nested = [](int levels, const std::string& innermost) {
        std::string s = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
        s += innermost;
        for (int i = 0; i < levels; ++i) s += "]}";
        return s + "]}";
    };
    // 300 is a modest step past the limit; 100000 would exhaust the stack if some stage recursed
    // once per level without a bound.
    for (int levels : {300, 100000}) {
        World world(Options());
        std::string error;
        EXPECT_FALSE(world.LoadSceneFromJson("Deep", nested(levels, ""), &error)) << levels;
        EXPECT_NE(error.find("children nest deeper than"), std::string::npos) << error.substr(0, 200);
        EXPECT_EQ(world.ObjectCount(), 0u);
    }
    World world(Options());
    std::string error;
    // Guards the other side of the limit: 40 levels with a leaf inside must still load.
    EXPECT_TRUE(world.LoadSceneFromJson("Deep", nested(40, R"({"name": "leaf"})"), &error)) << error;
    // A deeply nested value where a name belongs is reported, not printed back in full.
    std::string layer(100000, '[');
    layer += std::string(100000, ']');
    // The brackets balance, so the text parses and the fault is the layer's type, not its syntax.
    // The message is cut to 200 characters on failure to keep the log readable.
    EXPECT_FALSE(
        world.LoadSceneFromJson("Layer", R"({"objects": [{"name": "A", "layer": )" + layer + "}]}", &error));
    EXPECT_NE(error.find("A.layer: unknown layer"), std::string::npos) << error.substr(0, 200);
}

TEST_F(SceneLoaderTest, AsyncLoadIsSeenOverFramesAndUnloadRemovesTheScene) {
    // The child gives no name of its own, so it takes "Fryer" from the prefab, which is the path
    // looked up below.
    Write("maps/Map0.json",
          R"({"objects": [{"name": "Floor", "children": [{"prefab": "stations/fryer"}]}]})");
    World world(Options());
    auto op = world.LoadSceneAsync("Map0");
    std::vector<float> progress;
    int frames = 0;
    // The cap of 10 frames turns a load that never finishes into a failed assertion instead of a
    // hang. Progress is sampled before each tick, while the load is still open.
    while (!op->isDone && frames < 10) {
        EXPECT_EQ(world.Find("Floor"), nullptr) << "nothing appears before the load is done";
        progress.push_back(op->progress);
        world.Tick(1 / 60.f);
        ++frames;
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_TRUE(op->error.empty()) << op->error;
    EXPECT_GE(frames, 2) << "a load completes over more than one frame";
    // Sorted here means progress may stand still between frames but never falls back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    ASSERT_NE(world.Find("Floor/Fryer"), nullptr);
    EXPECT_EQ(world.Find("Floor")->scene(), world.GetScene("Map0"));

    auto un = world.UnloadSceneAsync("Map0");
    // Unloading is also spread over ticks, so the world must be ticked before the scene can be
    // expected gone.
    for (int i = 0; i < 5 && !un->isDone; ++i) world.Tick(1 / 60.f);
    EXPECT_TRUE(un->isDone);
    EXPECT_EQ(world.GetScene("Map0"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(SceneLoaderTest, MissingSceneFileFailsTheOperation) {
    World world(Options());
    // A missing file still gives an operation to wait on; the fault arrives through isDone and an
    // error that names the scene.
    auto op = world.LoadSceneAsync("Nope");
    for (int i = 0; i < 5 && !op->isDone; ++i) world.Tick(1 / 60.f);
    ASSERT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("Nope"), std::string::npos);
}

TEST_F(SceneLoaderTest, InstantiatedPrefabsAreIndependentAndAwake) {
    World world(Options());
    Object* holder = world.CreateObject("Holder");
    holder->transform.SetPosition({10, 0, 0});
    // With only a parent given, the copy sits at the holder's own position, hence x = 10 below.
    Object* a = world.Instantiate("stations/fryer", &holder->transform);
    Object* b = world.Instantiate("stations/fryer", Vector3(0, 0, 2), Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->GetComponent<Station>()->pile, b->GetComponent<Station>()->pile)
        << "relative references point into each instance";
    EXPECT_EQ(a->GetComponent<Station>()->pile->transform.parent(), &a->transform);
    EXPECT_NEAR(a->transform.position().x, 10, 1e-5);
    // No tick has run, so the copy must be active and enabled as soon as Instantiate returns.
    EXPECT_TRUE(a->GetComponent<Station>()->isActiveAndEnabled());
    // A name that climbs out of the folder with ".." gives null, just as an unknown name does.
    EXPECT_EQ(world.Instantiate("stations/../../etc/passwd"), nullptr);
    EXPECT_EQ(world.Instantiate("missing"), nullptr);
}

TEST_F(SceneLoaderTest, PrefabThatContainsItselfIsRefused) {
    // The prefab lists itself as a child, so expanding it without a check would never end. The
    // refusal must also remove whatever was built before the loop was noticed.
    Write("prefabs/loop.json", R"({"name": "Loop", "children": [{"prefab": "loop"}]})");
    World world(Options());
    EXPECT_EQ(world.Instantiate("loop"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(SceneLoaderTest, FieldsWriteBackAsJson) {
    World world(Options());
    Object* o = world.Instantiate("stations/fryer");
    Json out = Json::object();
    // The visitor writes into out, so the values are read from there after Fields returns.
    FieldVisitor w(out);
    o->GetComponent<Station>()->Fields(w);
    EXPECT_EQ(out["output"], "Fried");
    // A reference is written as the path from the root, not as the "./Pile" it was read from.
    EXPECT_EQ(out["pile"], "Fryer/Pile");
    EXPECT_EQ(out["timeToProcess"], 3.0);
}
