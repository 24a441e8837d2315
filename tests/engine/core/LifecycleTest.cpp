#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::Calls;
using coretest::Recorder;

namespace {
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { Calls().clear(); }
    Recorder* Add(Object* o, const std::string& label) {
        auto* r = o->AddComponent<Recorder>();
        r->label = label;  // Awake already ran with the default label
        return r;
    }
    std::vector<std::string> Take() {
        auto c = Calls();
        Calls().clear();
        return c;
    }
};

// Spawns a recorder from inside Update, as a game does when it drops an item.
class Spawner : public Component {
    SS_COMPONENT(Spawner)
  public:
    bool spawned = false;

  protected:
    void Update() override {
        if (spawned) return;
        spawned = true;
        Object* o = gameObject()->world()->CreateObject("Spawned");
        o->AddComponent<Recorder>()->label = "s";
    }
};
// Hands a child back to a holder elsewhere when torn down, as a pool takes back
// an instance that lay on a station being unloaded.
class Returner : public Component {
    SS_COMPONENT(Returner)
  public:
    Transform* item = nullptr;
    Transform* holder = nullptr;

  protected:
    void OnDisable() override {
        if (item && holder) item->SetParent(holder, false);
    }
};
}  // namespace

TEST_F(LifecycleTest, CallsInEngineOrderAcrossTheFirstFrames) {
    World world;
    Object* o = world.CreateObject("O");
    o->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    world.Tick(0.02f);  // one fixed step is due
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}))
        << "a component added between frames gets Start before its first FixedUpdate/Update";
    world.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));

    world.Destroy(o);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    world.Tick(0.001f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
    World world;
    Object* parent = world.CreateObject("Parent");
    Object* child = world.CreateObject("Child", &parent->transform);
    parent->SetActive(false);
    auto* r = child->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty()) << "no Awake while the hierarchy is inactive";
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    world.Tick(0.02f);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"})) << "Awake runs once";
    r->SetEnabled(false);
    world.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}))
        << "a disabled component gets no Start or Update";
    r->SetEnabled(true);
    world.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
                                                "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    World world;
    world.CreateObject("Spawner")->AddComponent<Spawner>();
    world.Tick(1 / 60.f);
    // Awake ran before the spawner relabelled it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    world.Tick(1 / 60.f);  // the first fixed step (0.02 s) falls in this frame
    EXPECT_EQ(Take(), (std::vector<std::string>{"s.Start", "s.FixedUpdate", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentTearsDownItsChildren) {
    World world;
    Object* root = world.CreateObject("Root");
    Object* child = world.CreateObject("Child", &root->transform);
    Add(root, "root");
    Add(child, "child");
    Take();
    world.DestroyImmediate(root);
    auto calls = Take();
    EXPECT_EQ(calls, (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "root.OnDestroy",
                                               "child.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(world.Find("Root"), nullptr);
}

// A component's teardown may move objects: one moved out of the dying subtree
// still goes with it and leaves no dangling child behind; one parked under it
// lives on as a root.
TEST_F(LifecycleTest, ObjectsMovedDuringATeardownLeaveNothingDangling) {
    World world;
    Object* holder = world.CreateObject("Holder");
    Object* station = world.CreateObject("Station");
    Object* item = world.CreateObject("Item", &station->transform);
    auto* r = station->AddComponent<Returner>();
    r->item = &item->transform;
    r->holder = &holder->transform;
    world.DestroyImmediate(station);
    EXPECT_EQ(holder->transform.childCount(), 0) << "the moved item went with its station";
    EXPECT_EQ(world.ObjectCount(), 1u);

    Object* other = world.CreateObject("Other");
    Object* parked = world.CreateObject("Parked");
    auto* back = other->AddComponent<Returner>();
    back->item = &parked->transform;
    back->holder = &other->transform;  // parks an outside object under the dying one
    world.DestroyImmediate(other);
    ASSERT_EQ(world.Find("Parked"), parked);
    EXPECT_EQ(parked->transform.parent(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 2u);
}

TEST_F(LifecycleTest, TearingDownTheWorldDestroysEverything) {
    {
        World world;
        Add(world.CreateObject("A"), "a");
        Take();
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}
