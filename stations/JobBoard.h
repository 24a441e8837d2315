#pragma once
// The chores stations need done. A station says what it needs (fetch an
// ingredient, deliver its output, prepare by hand, clean up, harvest) and posts
// it here; the staff side turns each job into the steps a robot walks and queues
// it in the job's area. The poster keeps the handle Post returned: a handle is
// open from Post until the job ends (its steps ran out, a robot gave it up for
// good, or the poster ended it itself) and never again, whatever the board does
// with its slot afterwards, so a station may keep a handle as long as it likes.
// One board per session, provided in the context by whoever keeps the staff
// queues; each job names its area.
#include <cstdint>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Signal.h"

class Item;
class Station;

enum class JobKind : int {
    FetchIngredient,  // `count` of `item` from `target` (a store room) to the poster
    DeliverOutput,    // `count` of `item` from the poster to `target` (a counter)
    PrepareByHand,    // work at the poster until it has filled its pools
    CleanUp,          // take `count` of `item` (litter) off the poster
    Harvest,          // `count` of `item` from the poster to `target` (a kitchen)
    StockUp,          // `count` of `item` from `target` (a kitchen's output) to the poster itself
    Collect,          // each of `items` (loose goods of kind `item`) picked up where it lies, to the poster
};

struct Job {
    JobKind kind = JobKind::FetchIngredient;
    Station* poster = nullptr;  // hears when the job ends
    int idArea = 0;
    EItemId item = EItemId::None;
    int count = 0;
    Station* target = nullptr;
    const char* animation = "";  // a harvest's animator trigger: text that outlives the job
    std::vector<Item*> items;    // what a collection picks up
};

// Names one posted job; a default handle names none.
struct JobHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no job
    explicit operator bool() const { return generation != 0; }
    bool operator==(const JobHandle&) const = default;
};

class JobBoard {
  public:
    // Raised for every job as it is posted, before Post returns.
    engine::Signal<JobHandle, const Job&> posted;
    // Raised once when a job ends, whoever ended it, after its poster heard it.
    engine::Signal<JobHandle> ended;

    // Posts `job` and returns its handle.
    JobHandle Post(const Job& job);
    bool IsOpen(JobHandle h) const;
    // The job while it is open; null once it ended.
    const Job* Find(JobHandle h) const;
    // Ends an open job: its poster hears it (Station::OnJobEnded), then `ended` is
    // raised. A job that is over already (or no job) is left alone, so the poster
    // and the worker may both end it.
    void End(JobHandle h);
    // Ends every open job `poster` posted (it is going away).
    void EndAllOf(const Station* poster);
    size_t OpenCount() const;

  private:
    struct Slot {
        Job job;
        uint32_t generation = 0;
        bool open = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    uint32_t lastGeneration_ = 0;
};
