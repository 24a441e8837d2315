/*
 * Checks the object pool: how instances are created, handed out, taken back and forgotten when
 * something else destroys them. Spawn and Unspawn are static and find the manager through the
 * world, while each pool keeps one list of instances that are out and one of those at rest. Many
 * tests count the world's objects to tell a reused instance from a new one. Destroyed objects are
 * freed when a frame ends, so such tests tick before counting.
 */
#include "foundation/ObjectPoolManager.h"

#include "FoundationTestEnv.h"
#include "engine/core/Log.h"

namespace {

class Pooling : public foundationtest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        NewWorld();
        // Creates the manager and puts it in the context, so its own object is already part of
        // later object counts.
        ObjectPoolManager::Of(*world);
        pm = world->context().Get<ObjectPoolManager>();
    }
    size_t Objects() const { return world->ObjectCount(); }
    ObjectPoolManager* pm = nullptr;
};

TEST_F(Pooling, FirstRequestFillsTwoThenGrowsOnlyWhenAllAreOut) {
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(pm->gameObject()->name, "ObjectPoolManager");
    const size_t base = Objects();
    engine::Object* a = ObjectPoolManager::Spawn(*world, "pool/coin");
    ASSERT_NE(a, nullptr);
    // Two copies are made at once: one is handed out and the other waits in inactiveList.
    EXPECT_EQ(Objects(), base + 2);
    Pool* pool = pm->FindPool("pool/coin");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->inactiveList.size(), 1u);
    engine::Object* b = ObjectPoolManager::Spawn(*world, "pool/coin");
    EXPECT_EQ(Objects(), base + 2);
    EXPECT_NE(a, b);
    engine::Object* c = ObjectPoolManager::Spawn(*world, "pool/coin");
    // The third request finds no copy at rest, so one more is made, not another pair.
    EXPECT_EQ(Objects(), base + 3);
    EXPECT_EQ(pool->activeList.size(), 3u);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());
}

TEST_F(Pooling, ReturnedInstancesComeBackLastInFirstOut) {
    engine::Object* a = ObjectPoolManager::Spawn(*world, "pool/coin");
    engine::Object* b = ObjectPoolManager::Spawn(*world, "pool/coin");
    ObjectPoolManager::Unspawn(a);
    ObjectPoolManager::Unspawn(b);
    EXPECT_FALSE(a->activeSelf());
    // Instances at rest are parented to the manager, away from wherever they were used.
    EXPECT_EQ(a->transform.parent(), &pm->transform());
    const size_t count = Objects();
    // b went back last, so it comes out first.
    EXPECT_EQ(ObjectPoolManager::Spawn(*world, "pool/coin"), b);
    EXPECT_EQ(ObjectPoolManager::Spawn(*world, "pool/coin"), a);
    EXPECT_EQ(Objects(), count);
}

TEST_F(Pooling, ReturningTwiceKeepsOneEntry) {
    engine::Object* a = ObjectPoolManager::Spawn(*world, "pool/coin");
    ObjectPoolManager::Unspawn(a);
    ObjectPoolManager::Unspawn(a);
    Pool* pool = pm->FindPool("pool/coin");
    EXPECT_EQ(std::count(pool->inactiveList.begin(), pool->inactiveList.end(), a), 1);
    // The two entries are a and the spare copy made by the first Spawn. A double entry would let
    // the same object be handed out twice.
    EXPECT_EQ(pool->inactiveList.size(), 2u);
    EXPECT_TRUE(pool->activeList.empty());
}

TEST_F(Pooling, AStrangerIsDestroyedOnReturn) {
    engine::Object* stranger = world->CreateObject("Stranger");
    const size_t count = Objects();
    ObjectPoolManager::Unspawn(stranger);
    // An object that belongs to no pool is switched off at once but still exists until the frame
    // ends, hence the Tick before counting.
    EXPECT_FALSE(stranger->activeSelf());
    Tick();
    EXPECT_EQ(Objects(), count - 1);
    ObjectPoolManager::Unspawn(nullptr);  // nothing to give back: nothing happens
}

TEST_F(Pooling, CopiesUnderAnotherNameGetTheirOwnPool) {
    ObjectPoolManager::Spawn(*world, "pool/coin");
    // Pools are found by template name, so the two names do not share instances.
    ObjectPoolManager::Spawn(*world, "pool/coin_copy");
    ASSERT_EQ(pm->poolList.size(), 2u);
    EXPECT_NE(pm->FindPool("pool/coin"), pm->FindPool("pool/coin_copy"));
}

TEST_F(Pooling, PlacementIsLocalUnderAParentAndWorldWithout) {
    engine::Object* parent = world->CreateObject("Parent");
    parent->transform.SetPosition({10, 0, 0});
    const engine::Quaternion id(1, 0, 0, 0);
    engine::Object* a = ObjectPoolManager::Spawn(*world, "pool/coin", {1, 2, 3}, id, &parent->transform);
    EXPECT_EQ(a->transform.parent(), &parent->transform);
    // With a parent the position is local. For the reused copy below, the parent's x of 10 plus 1
    // gives a world x of 11.
    EXPECT_EQ(a->transform.localPosition(), engine::Vector3(1, 2, 3));
    ObjectPoolManager::Unspawn(a);
    engine::Object* b =
        ObjectPoolManager::Spawn(*world, "pool/coin", {1, 2, 3}, id, &parent->transform);  // reused
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->transform.position(), engine::Vector3(11, 2, 3));
    ObjectPoolManager::Unspawn(b);
    // Without a parent the reused copy must leave the manager's transform, and the position counts
    // as world space.
    engine::Object* c = ObjectPoolManager::Spawn(*world, "pool/coin", {4, 5, 6}, id, nullptr);
    EXPECT_EQ(c->transform.parent(), nullptr);
    EXPECT_EQ(c->transform.position(), engine::Vector3(4, 5, 6));
}

TEST_F(Pooling, InstancesDestroyedElsewhereAreSkipped) {
    engine::Object* a = ObjectPoolManager::Spawn(*world, "pool/coin");
    engine::Object* b = ObjectPoolManager::Spawn(*world, "pool/coin");
    ObjectPoolManager::Unspawn(a);
    ObjectPoolManager::Unspawn(b);
    world->Destroy(b);  // by other means, pending until the frame ends
    // b was returned last and would be next in line, but it is already marked for destruction, so
    // the pool passes it over and gives a.
    EXPECT_EQ(ObjectPoolManager::Spawn(*world, "pool/coin"), a);
    ObjectPoolManager::Unspawn(a);
    Tick();  // b is freed now; the pool must not hold it
    Pool* pool = pm->FindPool("pool/coin");
    EXPECT_EQ(pool->inactiveList.size(), 1u);
    EXPECT_EQ(ObjectPoolManager::Spawn(*world, "pool/coin"), a);
}

TEST_F(Pooling, InstancesOutInAMapThatUnloadsAreForgotten) {
    ASSERT_TRUE(world->LoadSceneFromJson("Tmp", R"({"scene":"Tmp","objects":[{"name":"Spot"}]})"));
    engine::Object* spot = world->GetScene("Tmp")->Find("Spot");
    // Placed under an object of the scene, so unloading the scene takes the instance with it while
    // the pool still lists it as out.
    engine::Object* a =
        ObjectPoolManager::Spawn(*world, "pool/coin", {0, 0, 0}, {1, 0, 0, 0}, &spot->transform);
    ASSERT_NE(a, nullptr);
    auto op = world->UnloadSceneAsync("Tmp");
    Tick(2);
    ASSERT_TRUE(op->isDone);
    EXPECT_TRUE(pm->FindPool("pool/coin")->activeList.empty());
}

TEST_F(Pooling, AMissingTemplateIsReportedAndGivesNothing) {
    // Capture is on before the call so that the error can be read, and it is switched off at the
    // end so that later tests log as usual.
    engine::Log::CaptureForTests(true);
    EXPECT_EQ(ObjectPoolManager::Spawn(*world, ""), nullptr);
    EXPECT_NE(engine::Log::Captured().find("NullReferenceException: obj unspecified"), std::string::npos);
    engine::Log::CaptureForTests(false);
}

TEST_F(Pooling, ANewManagerComesUpAfterTheOldOneIsGone) {
    ObjectPoolManager::Spawn(*world, "pool/coin");
    world->Destroy(pm->gameObject());
    Tick();
    // From here on pm points to a freed object, so the manager has to be asked for through the
    // context.
    EXPECT_EQ(world->context().Get<ObjectPoolManager>(), nullptr);
    ObjectPoolManager::Unspawn(nullptr);  // no manager: nothing happens
    // Spawn makes a new manager when there is none. It starts with no pools, so the list holds
    // just the one for this request.
    engine::Object* a = ObjectPoolManager::Spawn(*world, "pool/coin");
    ASSERT_NE(world->context().Get<ObjectPoolManager>(), nullptr);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(world->context().Get<ObjectPoolManager>()->poolList.size(), 1u);
}

}  // namespace
