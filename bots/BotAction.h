#pragma once
// One step of a robot's script. A step keeps its own progress (timers, the
// station it chose), so a step object belongs to exactly one task.
//
// Steps are recycled: each concrete step type keeps a free list of its own
// storage, so building a task in play allocates nothing once the lists are
// warm. Create steps with `BotTask::AddAction<T>()` (or `T::New()`), never
// with `new`, and let the task give them back.
#include <cassert>
#include <new>
#include <typeinfo>
#include <vector>

#include "data/GameEnums.h"

class BotController;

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

    // Hands the object back to its type's free list. Steps not made by a free
    // list (tests' own steps) are simply deleted.
    virtual void Recycle() { delete this; }
};

// Raw storage of one step type, reused by New/Recycle.
template <class T>
class BotActionPool {
  public:
    static T* Make() {
        std::vector<void*>& free = Free();
        void* mem = nullptr;
        if (free.empty()) {
            mem = ::operator new(sizeof(T));
        } else {
            mem = free.back();
            free.pop_back();
        }
        return new (mem) T();
    }
    static void Give(T* step) {
        assert(typeid(*step) == typeid(T) && "every concrete step type needs SS_BOT_ACTION");
        void* mem = step;
        step->T::~T();
        Free().push_back(mem);
    }
    static size_t FreeCount() { return Free().size(); }

  private:
    struct Storage {
        std::vector<void*> items;
        ~Storage() {
            for (void* p : items) ::operator delete(p);
        }
    };
    static std::vector<void*>& Free() {
        static Storage storage;
        return storage.items;
    }
};

// Put in the body of every concrete step type.
#define SS_BOT_ACTION(Type)                 \
  public:                                   \
    static Type* New() {                    \
        return BotActionPool<Type>::Make(); \
    }                                       \
    void Recycle() override {               \
        BotActionPool<Type>::Give(this);    \
    }
