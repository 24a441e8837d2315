// The beach's stations: a lounge-chair stay always ends (at once on the draws
// above the drink rate, later on the others) and starts only once every place is
// taken; each castle builder is released on its own and the castle falls after the
// last; the desk and the photo booth turn away the customer over their limit; the
// booth's photographer, the player and the film; the sea keeps what is dropped in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bots/ActionCarry.h"
#include "bots/BotTask.h"
#include "bots/BotTaskPool.h"
#include "bots/JobSteps.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/Carrier.h"
#include "stations/InputLocation.h"
#include "stations/Item.h"
#include "stations/JobBoard.h"
#include "stations/MoneyPile.h"
#include "stations/PrefabRegistry.h"
#include "stations/StationAreas.h"
#include "stations/StationRegistry.h"
#include "support/GameWorld.h"
#include "venues/BeachKitchens.h"
#include "venues/BeachStations.h"
#include "venues/PhotoBooth.h"

namespace {

// Step for each world tick. Run adds it up in float, so a wait ends on a whole frame: Run(0.5f)
// makes about 15 ticks, and the waits below keep a margin over the time they test.
constexpr float kFrame = 1.0f / 30.0f;

// A bot standing at a station: it works there once told so and hears when the work is done.
class Visitor : public Carrier {
  public:
    // Keeps a reference to a Transform it doesn't own, so the world object behind it must outlive
    // the visitor.
    explicit Visitor(engine::Transform& t, UnitType type = UnitType::Customer) : transform_(t), type_(type) {}
    UnitType CarrierType() const override { return type_; }
    engine::Transform& CarrierTransform() override { return transform_; }
    bool CarriesOtherThan(EItemId) const override { return false; }
    // At a rate of 1, the seconds a visitor works can be compared directly with a station's
    // timeToProcess.
    float WorkRate() const override { return 1; }
    // Latches done and never clears it again, so a test takes a new visitor for each stay or photo
    // it wants to observe.
    void WorkDone() override {
        done = true;
        working = false;
    }
    bool IsWorkingThere() const override { return working; }
    // Nothing in this class sets working to true. StartWorking does so, because these visitors
    // have no behaviour of their own.
    bool working = false;
    bool done = false;

  private:
    engine::Transform& transform_;
    UnitType type_;
};

class BeachStations : public testing::Test {
  protected:
    // Builds a fresh world and store for each test. Physics and navigation are off, so nobody
    // walks: tests put visitors into queues by hand and let time pass with Run.
    void SetUp() override {
        gameworld::RegisterComponents();
        // Without SS_ASSETS the path is relative, so the test must then be started from the
        // directory that holds "assets".
        const char* assets = std::getenv("SS_ASSETS");
        world = gameworld::Make(assets ? assets : "assets", {.physics = false, .nav = false});
        world->SetStore(store);
        ObjectPoolManager::Of(*world);
    }
    // Makes an unlocked station with `places` customer places as children of its object. Passing 0
    // leaves the customer list empty, for stations such as a store room or a counter that no
    // customer visits here. Tests that need further fields set them on the returned station before
    // they tick the world.
    template <class T>
    T* MakeStation(int places) {
        engine::Object* o = world->CreateObject("Station");
        T* s = o->AddComponent<T>();
        s->Unlocked = true;
        for (int i = 0; i < places; ++i) {
            engine::Object* p = world->CreateObject("Place", &o->transform);
            s->inputLocationsCustomer.push_back(p->AddComponent<InputLocation>());
        }
        return s;
    }
    // Each visitor has its own heap allocation, so the returned reference and the pointers held in
    // queues stay valid when the vector grows.
    Visitor& NewVisitor(UnitType type = UnitType::Customer) {
        engine::Object* o = world->CreateObject("Visitor");
        visitors.push_back(std::make_unique<Visitor>(o->transform, type));
        return *visitors.back();
    }
    // `v` queues at `place` and starts working there.
    void StartWorking(Station& s, Visitor& v, int place) {
        // The visitor is queued and marked as working before the callback, so the station already
        // finds it in place when it hears of it. `place` must be below the number MakeStation was
        // given.
        s.inputLocationsCustomer[static_cast<size_t>(place)]->AddBot(&v);
        v.working = true;
        s.CallBackWorking(&v);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world->Tick(kFrame);
    }

    // Members are destroyed in reverse order: the visitors first, then the world whose Transforms
    // they refer to, then this store.
    std::shared_ptr<engine::MemoryPreferenceStore> store = gameworld::FreshStore();
    std::unique_ptr<engine::World> world;
    std::vector<std::unique_ptr<Visitor>> visitors;
};

TEST(LoungeStay, EndsAtOnceOnlyOnDrawsAboveTheDrinkRate) {
    int atOnce = 0;
    // Feeds in the hundred draws from 0 to 99 directly, so the count is exact and needs no random
    // source.
    for (int draw = 0; draw < 100; ++draw) atOnce += LoungeChair::EndsStayAtOnce(draw, 60) ? 1 : 0;
    EXPECT_EQ(atOnce, 39) << "61 ... 99";
    // The comparison is strict: a draw equal to the rate doesn't end the stay at once, one above
    // it does.
    EXPECT_FALSE(LoungeChair::EndsStayAtOnce(60, 60));
    EXPECT_TRUE(LoungeChair::EndsStayAtOnce(61, 60));
}

TEST_F(BeachStations, AChairWithTwoPlacesStartsTheStayOnlyWhenBothLieAndAlwaysEndsIt) {
    // The rates are the two ends of the rule that a draw above the rate ends the stay at once: any
    // draw from 1 up beats 0, and no draw up to 99 beats 99. Both courses are thus tested without
    // fixing the random seed.
    for (int rate : {0, 99}) {  // every draw ends the stay at once; almost none does
        LoungeChair* chair = MakeStation<LoungeChair>(2);
        chair->RateOrderDrink = rate;
        Visitor& first = NewVisitor();
        Visitor& second = NewVisitor();
        StartWorking(*chair, first, 0);
        // Waits longer than a full stay plus the rest, so a stay wrongly begun by one guest would
        // have ended by now and shown up in `done` and staysEnded.
        Run(chair->MaxStayTime + chair->MaxTimeBotRest + 5);
        EXPECT_FALSE(first.done) << "one of two places taken: no stay yet (rate " << rate << ")";
        EXPECT_EQ(chair->staysEnded, 0);

        // Only now is the last place taken. The stay's time starts here and not at the first
        // guest's arrival, so the same maximum is waited out again.
        StartWorking(*chair, second, 1);
        Run(chair->MaxStayTime + chair->MaxTimeBotRest + 1);
        EXPECT_TRUE(first.done && second.done) << "the stay ended, whatever the draw (rate " << rate << ")";
        EXPECT_EQ(chair->staysEnded, 1);
    }
}

// Times count from the first start: a starts at 0 s and b at 2 s. A builder is let go somewhere
// between 1.2 and 3.2 s after its own start, and the castle stands for 5 s after the latest start.
// The two-second gap makes a shared timer fail the checks.
TEST_F(BeachStations, EachBuilderIsReleasedOnItsOwnAndTheCastleFallsAfterTheLastStart) {
    SandCastle* castle = MakeStation<SandCastle>(1);
    Visitor& a = NewVisitor();
    Visitor& b = NewVisitor();
    StartWorking(*castle, a, 0);
    Run(2);
    // The second builder uses the same single place while the first is still queued there, and its
    // start pushes the fall back from 5 s to 7 s.
    StartWorking(*castle, b, 0);
    EXPECT_TRUE(castle->isBuilt);
    Run(1.2f);  // 3.2 s after the first start
    EXPECT_TRUE(a.done);
    EXPECT_FALSE(b.done);
    Run(2);  // 5.2 s
    EXPECT_TRUE(b.done);
    EXPECT_TRUE(castle->isBuilt) << "5 s after the first start, but not after the second";
    // Reaches the 7 s mark itself. The further 0.2 s carries the clock past it, so the check
    // doesn't hang on which frame the timer runs out.
    Run(1.8f);  // 7 s: 5 s after the second start
    Run(0.2f);
    EXPECT_FALSE(castle->isBuilt);
}

TEST_F(BeachStations, TheDeskAndTheBoothTurnAwayTheCustomerOverTheirLimit) {
    BeachDesk* desk = MakeStation<BeachDesk>(2);
    PhotoBooth* booth = MakeStation<PhotoBooth>(1);
    // The desk has two places and the booth one, yet both take five. At the desk the visitors are
    // dealt out 0, 1, 0, 1, 0, which shows that the limit counts the whole station and not each
    // place.
    for (Station* s : std::vector<Station*>{desk, booth}) {
        for (int i = 0; i < 5; ++i) {
            Visitor& v = NewVisitor();
            EXPECT_TRUE(s->CanMoveTo(&v)) << "customer " << i + 1;
            s->inputLocationsCustomer[static_cast<size_t>(i) % s->inputLocationsCustomer.size()]->AddBot(&v);
            // For the fifth visitor the station is already full at this point, so the answer must
            // recognise a visitor who is in a queue and not just compare the count with the limit.
            EXPECT_TRUE(s->CanMoveTo(&v)) << "one already queued keeps its place";
        }
        EXPECT_FALSE(s->CanMoveTo(&NewVisitor())) << "the sixth";
        // Asking by type names no visitor who might already be queued, so a full station refuses.
        // Staff are exempt from the limit, as the next check shows.
        EXPECT_FALSE(s->CanMoveTo(UnitType::Customer));
        EXPECT_TRUE(s->CanMoveTo(&NewVisitor(UnitType::Staff)));
    }
}

TEST_F(BeachStations, ThePlayerTakesThePhotoOnlyWithoutAPhotographerAndFilmLastsThreePictures) {
    PhotoBooth* booth = MakeStation<PhotoBooth>(1);
    booth->timeToProcess = 1;
    engine::Object* photographer = world->CreateObject("Photographer", &booth->transform());
    booth->staff = photographer;
    Visitor& player = NewVisitor(UnitType::Player);

    Visitor& posing = NewVisitor();
    StartWorking(*booth, posing, 0);
    ASSERT_EQ(booth->currentCustomer, &posing);
    // The photographer leaves after the customer has taken the place but before any tick, so none
    // of the time spent on this photo is his.
    photographer->SetActive(false);
    for (int i = 0; i < 20; ++i) {  // the player stands at the camera for 20 frames (0.66 s)
        // Called for its effect, with the answer ignored: asking each frame is how the booth
        // learns that the player stands at the camera. 20 frames are 0.67 s, short of the 1 s a
        // photo takes.
        booth->CanGetItem(static_cast<const Carrier&>(player));
        world->Tick(kFrame);
    }
    EXPECT_FALSE(posing.done);
    // Another 20 frames bring the total to 40, or 1.33 s. The photo is finished only if the work
    // of the first loop was kept.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(booth->CanGetItem(static_cast<const Carrier&>(player))) << "nothing is handed out";
        world->Tick(kFrame);
    }
    EXPECT_TRUE(posing.done) << "over a second of the player's work";
    EXPECT_EQ(booth->photosTaken, 1);
    // WorkDone doesn't take a visitor out of the queue, so the test removes it by hand to free the
    // place for the next one.
    booth->inputLocationsCustomer[0]->RemoveBot(&posing);

    // With the photographer back, the player's standing adds nothing: his time alone counts.
    photographer->SetActive(true);
    Visitor& next = NewVisitor();
    StartWorking(*booth, next, 0);
    booth->CanGetItem(static_cast<const Carrier&>(player));
    // The player's call must leave the interval at 0 while the photographer is active. The 1.2 s
    // that follow are then enough for him alone.
    EXPECT_FLOAT_EQ(booth->TimeInterval, 0);
    Run(1.2f);
    EXPECT_TRUE(next.done);
    booth->inputLocationsCustomer[0]->RemoveBot(&next);

    // Film: three pictures, then nothing until a roll is there.
    booth->Fillable = true;
    booth->currentPicLeft = 3;
    // Three pictures bring currentPicLeft from 3 to 0. The fourth visitor gets 1.2 s as well, is
    // not released, and is left standing in the queue.
    for (int i = 0; i < 4; ++i) {
        Visitor& v = NewVisitor();
        StartWorking(*booth, v, 0);
        Run(1.2f);
        EXPECT_EQ(v.done, i < 3) << "picture " << i + 1;
        if (i < 3) booth->inputLocationsCustomer[0]->RemoveBot(&v);
    }
    EXPECT_EQ(booth->currentPicLeft, 0);
}

TEST_F(BeachStations, EveryDancerIsFirstInLineOnArrivalAndTheFloorTakesFifteen) {
    BeachBar* bar = MakeStation<BeachBar>(2);
    for (int i = 0; i < 15; ++i) {
        Visitor& v = NewVisitor();
        ASSERT_TRUE(bar->CanMoveTo(&v)) << "dancer " << i + 1;
        engine::Vector3 at;
        // No test code adds the dancer to a queue. Asking for a spot is what signs it up, which is
        // why DancerCount reaches 15 below.
        InputLocation* place = bar->GetInputLocationCustomer(&v, at);
        ASSERT_NE(place, nullptr);
        EXPECT_LE(std::abs(at.x - place->transform().position().x), bar->MaxRangeDanceZone);
        EXPECT_TRUE(bar->CheckReachedInputLocationCustomer(&v)) << "its turn, wherever it stands in the list";
        engine::Vector3 again;
        // The second call must give the stored spot, not a new random one, and must not count the
        // dancer twice: the total stays 15 and not 30.
        bar->GetInputLocationCustomer(&v, again);
        EXPECT_EQ(again, at) << "asked again on the way, the same spot";
    }
    EXPECT_EQ(bar->DancerCount(), 15);
    EXPECT_FALSE(bar->CanMoveTo(&NewVisitor())) << "the sixteenth";
    EXPECT_FALSE(bar->CanMoveTo(UnitType::Customer));
    // Leaving the floor frees one of the fifteen slots, so the count falls to 14 and the bar
    // accepts customers again.
    bar->CallBackMove(visitors.front().get());  // one leaves the floor
    EXPECT_TRUE(bar->CanMoveTo(UnitType::Customer));
}

TEST_F(BeachStations, TheThirdRingLeftInTheSeaSendsOneStaffJobThatCollectsEveryRing) {
    JobBoard board;
    // The board is a local that dies before the fixture's world, so it has to be withdrawn at the
    // end of the test.
    world->context().Provide(&board);
    engine::Object* registry = world->CreateObject("Templates");
    registry->AddComponent<PrefabRegistry>();
    SwimRingStation* stand = MakeStation<SwimRingStation>(1);
    stand->itemOutput = EItemId::SwimRing;
    // Pins the threshold the steps below rely on: two rings are tolerated, and a job is posted
    // when the number goes above that.
    ASSERT_EQ(stand->ringsBeforeCollect, 2);
    auto leaveInSea = [&] {
        engine::Object* o =
            world->CreateObject("Ring", &registry->transform);  // loose, as a swimmer drops it
        Item* ring = o->AddComponent<Item>();
        ring->itemId = EItemId::SwimRing;
        stand->swimRings.push_back(ring);
    };
    leaveInSea();
    leaveInSea();
    Run(1);
    EXPECT_EQ(board.OpenCount(), 0u) << "two rings in the sea are not worth a trip";
    leaveInSea();
    Run(1);
    ASSERT_EQ(board.OpenCount(), 1u) << "the third is";
    // This fourth ring arrives after the job was posted. It must neither open a second job nor
    // join the first one.
    leaveInSea();
    Run(1);
    ASSERT_EQ(board.OpenCount(), 1u) << "one job at a time";
    const Job* job = board.Find(stand->collectJob);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->kind, JobKind::Collect);
    EXPECT_EQ(job->poster, stand);
    BotTask* task = BuildJobTask(BotTaskPool::Of(*world), *job);
    int pickUps = 0;
    // Counts the pick-up steps by their dynamic type. The task is built when four rings lie in the
    // sea, yet it has three pick-ups, because the job holds the rings as they were when it was
    // posted.
    for (BotAction* step : task->botAction) pickUps += dynamic_cast<ActionItemPickUp*>(step) ? 1 : 0;
    EXPECT_EQ(pickUps, 3) << "every ring that lay there when the job was posted, in one trip";
    // Ending the job on the board also resets the stand's own handle. If the handle stayed set,
    // the one-job-at-a-time rule would block later trips.
    board.End(stand->collectJob);
    EXPECT_FALSE(stand->collectJob) << "the stand hears the end and may send again";
    world->context().Withdraw(&board);
}

TEST_F(BeachStations, WhatIsDroppedInTheSeaLiesWithinFiveMetresOfItsCentre) {
    BeachSea* sea = MakeStation<BeachSea>(1);
    // The sea is moved away from the origin so that a spot measured from the world's origin would
    // fail. The spot is random, hence the fifty samples, and no carrier is needed to ask for one.
    sea->transform().SetPosition({10, 0, 20});
    for (int i = 0; i < 50; ++i) {
        const engine::Vector3 at = sea->GetInputItemLocation(nullptr);
        EXPECT_LE(std::abs(at.x - 10), BeachSea::kDropRange);
        EXPECT_LE(std::abs(at.z - 20), BeachSea::kDropRange);
    }
}

// The stations behind the beach's orders: one area with its registry, a job board, and
// whatever stations a test puts in the registry's lists.
class BeachService : public BeachStations, public StationAreas {
  protected:
    // The base must run first because it creates the world. The board and this fixture, acting as
    // StationAreas, are in the context before a test makes its first station.
    void SetUp() override {
        BeachStations::SetUp();
        world->context().Provide(&board);
        world->context().Provide(static_cast<StationAreas*>(this));
        area = world->CreateObject("Area")->AddComponent<StationRegistry>();
        templates = world->CreateObject("Templates")->AddComponent<PrefabRegistry>();
        templates->itemTemplate = {"items/friedChicken", "items/litter"};
    }
    // The board is a member of this derived class and is destroyed before the base's world, so the
    // context must let go of both pointers here.
    void TearDown() override {
        world->context().Withdraw(static_cast<StationAreas*>(this));
        world->context().Withdraw(&board);
    }
    // Gives the same registry for whatever area number is asked, so the tests needn't assign their
    // stations to an area.
    StationRegistry* AreaRegistry(int) const override { return area; }
    Item* NewItem(EItemId id) {
        Item* item = world->CreateObject("Item")->AddComponent<Item>();
        item->itemId = id;
        item->height = 0.3f;
        return item;
    }
    // The one open job of `kind`, or null.
    const Job* OpenJob(JobHandle h, JobKind kind) const {
        const Job* job = board.Find(h);
        return job && job->kind == kind ? job : nullptr;
    }

    JobBoard board;
    StationRegistry* area = nullptr;
    PrefabRegistry* templates = nullptr;
};

TEST_F(BeachService, AChairsDrinkOrderGoesToTheCounterAndTheStayEndsWhenServedOrGivenUp) {
    struct Case {
        const char* name;
        bool served;
    };
    for (const Case c : {Case{"served", true}, Case{"never served", false}}) {
        SCOPED_TRACE(c.name);
        auto* counter = MakeStation<Station>(0);
        counter->typeLocation = StationType::BeachDrinksCounter;
        counter->itemOutput = EItemId::WhiteCoffee;
        // Both cases share one world. Replacing the list leaves the new counter as the only one in
        // it, so the job's target can be compared with it.
        area->ListLocation = {counter};
        LoungeChair* chair = MakeStation<LoungeChair>(1);
        chair->RateOrderDrink = 99;  // every draw orders
        chair->itemInput = {EItemId::WhiteCoffee};
        chair->locationMoney = world->CreateObject("Pile", &chair->transform())->AddComponent<MoneyPile>();
        Visitor& guest = NewVisitor();
        StartWorking(*chair, guest, 0);
        Run(0.5f);

        const Job* job = OpenJob(chair->drinkOrderTask, JobKind::StockUp);
        ASSERT_NE(job, nullptr) << "staff are sent for the drink";
        EXPECT_EQ(job->target, counter);
        EXPECT_EQ(job->item, EItemId::WhiteCoffee);
        EXPECT_EQ(job->count, 1) << "one a place";
        EXPECT_TRUE(chair->IsRefillable(EItemId::WhiteCoffee));
        EXPECT_FALSE(chair->IsRefillable(EItemId::FriedChicken)) << "only what was ordered";
        // The chair's one place is taken by the guest, which would keep out another customer but
        // must not keep out whoever brings the drink.
        EXPECT_TRUE(chair->CanMoveTo(&NewVisitor(UnitType::Staff))) << "the robot may bring it";

        if (c.served) {
            // Adding the drink settles the order within the call: the job is closed and the chair
            // takes no more, before any tick has passed.
            chair->AddItem(NewItem(EItemId::WhiteCoffee));
            EXPECT_FALSE(board.IsOpen(chair->drinkOrderTask)) << "served: nobody carries more";
            EXPECT_FALSE(chair->IsRefillable(EItemId::WhiteCoffee));
            Run(chair->MaxTimeBotRest + 0.5f);
        } else {
            // An unserved guest first waits out MaxWaitForDrink and then rests, so this branch
            // needs both times. The served guest above needs the rest alone.
            Run(chair->MaxWaitForDrink + chair->MaxTimeBotRest + 0.5f);
            EXPECT_FALSE(board.IsOpen(chair->drinkOrderTask)) << "given up: the job with it";
        }
        EXPECT_TRUE(guest.done) << "the stay ends either way";
        EXPECT_EQ(chair->ordersServed, c.served ? 1 : 0);
        EXPECT_EQ(chair->locationMoney->CurMoney, c.served ? chair->drinkPrice : 0)
            << "paid only when served";
        EXPECT_EQ(chair->FoodCount(), 0) << "what was served is gone";
        EXPECT_EQ(chair->currentOutput.size(), 1u) << "the litter";
    }
}

TEST_F(BeachService, AnUpgradedChairIsCleanAtOnce) {
    LoungeChair* chair = MakeStation<LoungeChair>(1);
    chair->RateOrderDrink = 0;  // nothing is ordered
    Visitor& guest = NewVisitor();
    StartWorking(*chair, guest, 0);
    Run(chair->MaxTimeBotRest + 0.5f);
    ASSERT_EQ(chair->currentOutput.size(), 1u) << "litter after the stay";
    // The place is emptied by hand so that the refusal on the next line can come only from the
    // litter and not from a guest still lying there.
    chair->inputLocationsCustomer[0]->RemoveBot(&guest);  // the guest walked off
    EXPECT_FALSE(chair->CanMoveTo(&NewVisitor())) << "closed until cleaned";
    chair->AutoCleanWhenUpgrade();
    EXPECT_TRUE(chair->currentOutput.empty());
    EXPECT_FALSE(board.IsOpen(chair->deliverOutputTask)) << "nobody comes to clean it any more";
    EXPECT_TRUE(chair->CanMoveTo(&NewVisitor()));
}

TEST_F(BeachService, FilmRunsOutAndTheRollsStaffFetchFromTheStoreReloadIt) {
    auto* store = MakeStation<Station>(0);
    store->typeLocation = StationType::StoreRoom;
    store->itemOutput = EItemId::Film;
    // The booth's supplier is looked up among the store rooms, whereas the chair's counter is
    // found through ListLocation.
    area->listStoreRooms = {store};
    PhotoBooth* booth = MakeStation<PhotoBooth>(1);
    booth->timeToProcess = 0.5f;
    booth->staff = world->CreateObject("Photographer", &booth->transform());
    booth->Fillable = true;
    booth->currentPicLeft = 1;
    booth->itemInput = {EItemId::Film};
    // One pool entry for the one input item. The rolls are later counted in itemPool[0].
    booth->itemPool.resize(1);
    booth->capacityItemInput = 3;
    Run(0.2f);
    const Job* job = OpenJob(booth->filmDelivery, JobKind::FetchIngredient);
    ASSERT_NE(job, nullptr) << "no roll waiting: staff are sent for some";
    EXPECT_EQ(job->target, store);
    // The job asks for as many rolls as fit: the capacity is 3 and none is waiting.
    EXPECT_EQ(job->count, 3);

    Visitor& first = NewVisitor();
    StartWorking(*booth, first, 0);
    Run(1);
    EXPECT_TRUE(first.done) << "the last picture of the roll";
    booth->inputLocationsCustomer[0]->RemoveBot(&first);
    // This customer stays queued from here to the end of the test, so that the reload can be seen
    // to serve someone who was already waiting.
    Visitor& second = NewVisitor();
    StartWorking(*booth, second, 0);
    Run(1);
    EXPECT_FALSE(second.done) << "no film, no photo";

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(booth->IsRefillable(EItemId::Film));
        booth->AddItem(NewItem(EItemId::Film));
    }
    EXPECT_FALSE(booth->IsRefillable(EItemId::Film)) << "three rolls fill it";
    // Ends the job by hand, as no staff exist here to finish it. The last check then shows that no
    // new one is posted while two rolls are waiting.
    board.End(booth->filmDelivery);
    Run(booth->timeRecharge + 0.2f);
    EXPECT_EQ(booth->itemPool[0].inputItem.size(), 2u) << "one roll went into the camera";
    Run(1);
    EXPECT_TRUE(second.done) << "and the waiting customer is photographed";
    // The reload sets the full number of pictures, and the waiting customer's photo has already
    // used one.
    EXPECT_EQ(booth->currentPicLeft, PhotoBooth::kPicturesPerFilm - 1);
    EXPECT_FALSE(board.IsOpen(booth->filmDelivery)) << "rolls still wait: nobody is sent";
}

TEST_F(BeachService, TheGrillCooksOnlyWhileSomeoneWorksItAndSendsStaffToDoSo) {
    AttendedMachine* grill = MakeStation<AttendedMachine>(0);
    grill->typeLocation = StationType::Kitchen;
    grill->itemInput = {EItemId::RawChicken};
    grill->itemOutput = EItemId::FriedChicken;
    grill->itemPool.resize(1);
    grill->capacityItemInput = 6;
    grill->capacityItemOutput = 6;
    grill->timeToProcess = 0.5f;
    // The chicken goes straight into the pool. At 0.5 s a piece the three need 1.5 s, so the 3 s
    // that follow would cook them all if the grill ran unattended.
    for (int i = 0; i < 3; ++i) grill->itemPool[0].inputItem.push_back(NewItem(EItemId::RawChicken));
    Run(3);
    EXPECT_TRUE(grill->currentOutput.empty()) << "nobody at the grill: nothing cooks";
    ASSERT_NE(OpenJob(grill->attendJob, JobKind::PrepareByHand), nullptr) << "a robot is asked to come";

    Visitor& cook = NewVisitor(UnitType::Staff);
    for (float t = 0; t < 1.2f; t += kFrame) {
        // Must be repeated each frame, since this call is what keeps the grill going. 1.2 s of it
        // are enough for at least one piece but leave some chicken for the later checks.
        grill->HandleWorking(cook);
        world->Tick(kFrame);
    }
    const size_t cooked = grill->currentOutput.size();
    EXPECT_GE(cooked, 1u) << "worked, it cooks";
    Run(3);
    // A piece already begun may finish after the cook has stopped, so one more than the count is
    // allowed, but no new piece may start.
    EXPECT_LE(grill->currentOutput.size(), cooked + 1) << "left alone, at most the running piece finishes";
    EXPECT_FALSE(cook.done) << "chicken is left: the robot is still wanted";

    // The remaining work takes less than the 1.5 s of the whole batch. The cook is released and
    // the job closed once the input has run out.
    for (float t = 0; t < 4; t += kFrame) {
        grill->HandleWorking(cook);
        world->Tick(kFrame);
    }
    EXPECT_EQ(grill->currentOutput.size(), 3u) << "every piece cooked";
    EXPECT_TRUE(cook.done) << "nothing left: the robot may go";
    EXPECT_FALSE(board.IsOpen(grill->attendJob));
}

}  // namespace
