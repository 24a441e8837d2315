#include "bots/BotTaskPool.h"

#include <algorithm>
#include <typeinfo>

#include "bots/BotTask.h"

BotTaskPool& BotTaskPool::Of(engine::World& world) {
    if (auto* pool = world.context().Get<BotTaskPool>()) return *pool;
    return world.AddSystem<BotTaskPool>(&world.context());
}

BotTaskPool::BotTaskPool(engine::Context* context) : context_(context) {
    if (context_) context_->Provide(this);
}

BotTaskPool::~BotTaskPool() {
    if (context_) context_->Withdraw(this);
    // Scripted subclasses are made elsewhere and never owned here; one still
    // waiting for its flush is nobody's any more.
    for (BotTask* t : pending_)
        if (typeid(*t) != typeid(BotTask)) delete t;
    // Every step goes back to its free list before the storage goes with steps_.
    for (const std::unique_ptr<BotTask>& t : owned_) t->Clear();
    owned_.clear();
}

BotTask* BotTaskPool::Create(TaskType type, Station* source, int idArea) {
    BotTask* t = nullptr;
    if (free_.empty()) {
        t = new BotTask(*this);
        owned_.emplace_back(t);
    } else {
        t = free_.back();
        free_.pop_back();
    }
    t->taskType = type;
    t->source = source;
    t->idArea = idArea;
    return t;
}

void BotTaskPool::QueueRelease(BotTask* task) {
    if (std::find(pending_.begin(), pending_.end(), task) == pending_.end()) pending_.push_back(task);
}

void BotTaskPool::FlushReleased() {
    // Recycling a step may not release tasks, but keep the loop safe if it ever does.
    while (!pending_.empty()) {
        BotTask* t = pending_.back();
        pending_.pop_back();
        if (t->held_) {  // released twice, the second time while a queue or robot held it again
            t->releaseWanted_ = true;
            continue;
        }
        if (t->job_ && !t->jobEnded_) {
            retained_.push_back(t);
            continue;
        }
        if (typeid(*t) != typeid(BotTask)) {  // a scripted subclass is not reused as a plain task
            delete t;
            continue;
        }
        t->Clear();
        free_.push_back(t);
    }
}
