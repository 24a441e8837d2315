// Managers are found through the world they live in: two worlds never see
// each other's, and a provider that goes away leaves no dangling pointer.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace {

// Awake has already run when AddComponent returns on an active object, so the tests can look a
// Wallet up at once, without a tick.
struct Wallet : engine::Component {
    SS_COMPONENT(Wallet)
    void Awake() override { world()->context().Provide(this); }
    // Passing this lets the context ignore a Wallet that a newer one has replaced.
    void OnDestroy() override { world()->context().Withdraw(this); }
};
// Reader never provides itself, so it serves both as the one who searches and as the type that is
// not found.
struct Reader : engine::Component {
    SS_COMPONENT(Reader)
};

TEST(Context, EachWorldFindsItsOwnManager) {
    engine::World a, b;
    auto* walletA = a.CreateObject("Wallet")->AddComponent<Wallet>();
    auto* walletB = b.CreateObject("Wallet")->AddComponent<Wallet>();
    auto* readerA = a.CreateObject("Reader")->AddComponent<Reader>();
    auto* readerB = b.CreateObject("Reader")->AddComponent<Reader>();
    EXPECT_EQ(readerA->Find<Wallet>(), walletA);
    EXPECT_EQ(readerB->Find<Wallet>(), walletB);
    EXPECT_EQ(readerA->Find<Reader>(), nullptr) << "a type nobody provided is not found";
}

TEST(Context, OnlyTheRegisteredProviderWithdraws) {
    engine::World w;
    engine::Object* first = w.CreateObject("First");
    auto* old = first->AddComponent<Wallet>();
    // The second Wallet's Awake replaces the first as provider: the latest wins.
    auto* fresh = w.CreateObject("Second")->AddComponent<Wallet>();
    EXPECT_EQ(w.context().Get<Wallet>(), fresh);
    w.context().Withdraw(old);
    EXPECT_EQ(w.context().Get<Wallet>(), fresh) << "a stale provider leaves the newer one";
    // The first Wallet is still alive here, yet the lookup gives null: the context does not fall
    // back to an earlier provider.
    w.DestroyImmediate(fresh->gameObject());
    EXPECT_EQ(w.context().Get<Wallet>(), nullptr);
}

}  // namespace
