#pragma once
// The tasks and step storage of one game session. Every task a world's robots,
// queues and customers run comes from its world's pool and goes back to it, so
// two worlds in one process never recycle each other's tasks or flush each
// other's releases.
//
// The world holds the pool as one of its systems: those go after every object,
// so whoever lets go of a task while the world takes its objects down (a queue,
// a robot, the task groups in OnDestroy) still reaches a live pool, and the pool
// then frees every task and step it made.
#include <cstddef>
#include <memory>
#include <vector>

#include "bots/BotAction.h"
#include "data/GameEnums.h"
#include "engine/core/World.h"

class BotTask;
class Station;

class BotTaskPool final : public engine::System {
  public:
    // The world's pool; made (and provided in its context) when there is none.
    static BotTaskPool& Of(engine::World& world);

    // A pool of its own, for code that runs tasks without a world; with a
    // context it provides itself there until it goes.
    explicit BotTaskPool(engine::Context* context = nullptr);
    ~BotTaskPool() override;
    BotTaskPool(const BotTaskPool&) = delete;
    BotTaskPool& operator=(const BotTaskPool&) = delete;

    // A fresh task from the free list.
    BotTask* Create(TaskType type = TaskType::Default, Station* source = nullptr, int idArea = 0);
    // Recycles what was released; robots call it at the top of their frame.
    void FlushReleased();
    size_t FreeCount() const { return free_.size(); }
    size_t PendingCount() const { return pending_.size(); }

    // The step storage the pool's tasks take their steps from.
    BotStepPool& steps() { return steps_; }

  private:
    friend class BotTask;
    // A task of this pool to recycle at the next flush (BotTask::Release decides when).
    void QueueRelease(BotTask* task);

    engine::Context* context_ = nullptr;
    BotStepPool steps_;  // declared first: it goes last, after the tasks gave their steps back
    // Every plain task ever made is owned here, whoever holds it now (a robot,
    // a station, a queue), so none is lost when its holder forgets it.
    std::vector<std::unique_ptr<BotTask>> owned_;
    std::vector<BotTask*> free_;
    std::vector<BotTask*> pending_;
    // Dropped while their job was still open: kept so the task groups' reference stays valid.
    std::vector<BotTask*> retained_;
};
