#pragma once
// One step of a robot's script. A step keeps its own progress (timers, the
// station it chose), so a step object belongs to exactly one task.
//
// Steps are recycled: each world's task pool keeps a free list of storage per
// concrete step type, so building a task in play allocates nothing once the
// lists are warm. Create steps with `BotTask::AddAction<T>()` (or
// `T::New(pool)`), never with `new`, and let the task give them back.
#include <cassert>
#include <new>
#include <typeinfo>
#include <vector>

#include "data/GameEnums.h"

class BotController;
class BotStepPool;

class BotAction {
  public:
    virtual ~BotAction() = default;

    bool ActionComplete = false;

    // --- the hooks, in slot order
    // Reset for a re-run.
    virtual void BackTask() { ActionComplete = false; }
    // Finish the step; overrides do their clean-up and always call this.
    virtual void OnActionComplete(BotController*) { ActionComplete = true; }
    // The per-frame end test, after DoAction.
    virtual void CheckFinished(BotController*) {}
    // When the step becomes current, and again when a station restarts the queue it waits in.
    virtual void StartAction(BotController*) {}
    // The per-frame work.
    virtual void DoAction(BotController*) {}

    // Hands the object back to its type's free list in `pool`. Steps not made
    // by a free list (tests' own steps) are simply deleted.
    virtual void Recycle(BotStepPool&) { delete this; }
};

// Raw storage of every step type, reused by Make/Give. One per session (its
// task pool owns it), so two worlds never hand each other's steps out.
class BotStepPool {
  public:
    BotStepPool() = default;
    BotStepPool(const BotStepPool&) = delete;
    BotStepPool& operator=(const BotStepPool&) = delete;
    ~BotStepPool() {
        for (TypeList& list : lists_)
            for (void* p : list.free) ::operator delete(p);
    }

    template <class T>
    T* Make() {
        std::vector<void*>& free = FreeOf(Key<T>());
        void* mem = nullptr;
        if (free.empty()) {
            mem = ::operator new(sizeof(T));
        } else {
            mem = free.back();
            free.pop_back();
        }
        return new (mem) T();
    }
    template <class T>
    void Give(T* step) {
        assert(typeid(*step) == typeid(T) && "every concrete step type needs SS_BOT_ACTION");
        void* mem = step;
        step->T::~T();
        FreeOf(Key<T>()).push_back(mem);
    }
    template <class T>
    size_t FreeCount() const {
        for (const TypeList& list : lists_)
            if (list.type == Key<T>()) return list.free.size();
        return 0;
    }

  private:
    struct TypeList {
        const void* type;
        std::vector<void*> free;  // keeps its capacity, so giving back allocates nothing once warm
    };
    // One distinct address per step type: a key without RTTI or names.
    template <class T>
    static const void* Key() {
        static const char tag = 0;
        return &tag;
    }
    std::vector<void*>& FreeOf(const void* type) {
        for (TypeList& list : lists_)
            if (list.type == type) return list.free;
        lists_.push_back({type, {}});
        return lists_.back().free;
    }
    std::vector<TypeList> lists_;
};

// Put in the body of every concrete step type.
#define SS_BOT_ACTION(Type)                    \
  public:                                      \
    static Type* New(BotStepPool& pool) {      \
        return pool.Make<Type>();              \
    }                                          \
    void Recycle(BotStepPool& pool) override { \
        pool.Give<Type>(this);                 \
    }
