/*
 * Runs coroutines as timed sequences, with one scheduler entry for each started sequence however
 * deeply it awaits others. Start resumes the coroutine to its first wait, the wait's await_suspend
 * writes the condition into the entry, and Tick later tests that condition and resumes the
 * innermost coroutine. Ending or stopping goes through Finish, which empties the entry; Compact
 * then moves it to a free list for the next Start. Coroutine frames are recycled separately,
 * through a per-thread pool.
 */
#include "engine/core/Sequence.h"

#include <array>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Coroutine frames of a few sizes recur (one per sequence function), so a free
// list per 64-byte class makes them allocation-free after warm-up. One pool per
// thread: worlds ticked on threads of their own share nothing; a frame freed on
// another thread than it was made on simply joins that thread's list.
class FramePool {
  public:
    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool() {
        for (Node* n : free_)
            while (n) {
                // The link is stored inside the free block itself, so it must be read before the
                // block is freed.
                Node* next = n->next;
                std::free(n);
                n = next;
            }
    }
    static constexpr size_t kClass = 64;
    static constexpr size_t kClasses = 32;
    void* Get(size_t size) {
        // Rounds up to whole classes: 100 bytes gives class 2, a 128-byte block. Classes up to 31
        // (1984 bytes) are pooled; larger frames go straight to malloc and free.
        const size_t c = (size + kClass - 1) / kClass;
        if (c >= kClasses) return std::malloc(size);
        if (Node* n = free_[c]) {
            free_[c] = n->next;
            return n;
        }
        // Allocates the full class size, not `size`, because the block may later be reused for a
        // larger frame of the same class.
        return std::malloc(c * kClass);
    }
    // `size` must be the one given to Get, since it alone decides which list the block joins.
    void Put(void* p, size_t size) {
        const size_t c = (size + kClass - 1) / kClass;
        if (c >= kClasses) {
            std::free(p);
            return;
        }
        auto* n = static_cast<Node*>(p);
        n->next = free_[c];
        free_[c] = n;
    }

  private:
    struct Node {
        Node* next;
    };
    std::array<Node*, kClasses> free_{};
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

SequenceEntry* EntryOf(Sequence::Handle h) {
    return h.promise().entry;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    return Pool().Get(size);
}
void Sequence::promise_type::operator delete(void* p, std::size_t size) {
    Pool().Put(p, size);
}

void Sequence::promise_type::unhandled_exception() {
    Log::Error("a sequence threw; stopping");
    std::terminate();
}

// Hands control straight back to the awaiting coroutine, which becomes the entry's current one
// again. A root has no continuation, so control returns to Resume with the frame still suspended
// at its end, where done() can be asked.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.entry) p.entry->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// The inner coroutine shares the outer one's entry, so its waits are recorded where Tick looks.
// Returning its handle starts it at once, without waiting for a frame.
std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
    SequenceEntry* e = EntryOf(awaiting);
    h_.promise().entry = e;
    h_.promise().continuation = awaiting;
    if (e) e->current = h_;
    return h_;
}

// Needs a coroutine that already has an entry, which Start or an outer await provides.
static void Suspend(Sequence::Handle h, WaitKind kind, float seconds) {
    SequenceEntry* e = EntryOf(h);
    e->current = h;
    e->wait = kind;
    e->remaining = seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    Suspend(h, WaitKind::Frame, 0);
}
void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    Suspend(h, WaitKind::Seconds, seconds);
}
void WaitSecondsRealtime::await_suspend(Sequence::Handle h) const noexcept {
    Suspend(h, WaitKind::Realtime, seconds);
}
void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
    Suspend(h, WaitKind::Until, 0);
    EntryOf(h)->predicate = std::move(predicate);
}

// ---------------------------------------------------------------------------

SequenceScheduler::SequenceScheduler(const Time& time) : time_(time) {}

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    Sequence::Handle h = sequence.Take();
    if (!h) return {};
    std::unique_ptr<SequenceEntry> e;
    if (!free_.empty()) {
        e = std::move(free_.back());
        free_.pop_back();
    } else {
        e = std::make_unique<SequenceEntry>();
    }
    *e = SequenceEntry{};
    e->id = nextId_++;
    // Skips 0 when the counter wraps, because 0 marks an empty entry and an invalid handle.
    if (nextId_ == 0) nextId_ = 1;
    e->owner = owner;
    e->root = h;
    e->current = h;
    e->startFrame = time_.frameCount;
    h.promise().entry = e.get();
    SequenceEntry& ref = *e;
    entries_.push_back(std::move(e));
    // Copied before Resume, as a sequence without waits finishes there and its id becomes 0. The
    // caller then holds a handle that matches no entry, and Stop ignores it.
    const SequenceHandle handle{ref.id};
    Resume(ref);  // runs up to its first wait, like a game engine's coroutine
    return handle;
}

void SequenceScheduler::Resume(SequenceEntry& e) {
    // The old wait is cleared before resuming; clearing it afterwards would erase the one the
    // coroutine has just set.
    e.wait = WaitKind::None;
    e.predicate = nullptr;
    e.running = true;
    e.current.resume();
    e.running = false;
    // Only the root counts as the end: an inner sequence that finishes continues its awaiter
    // within the same resume.
    if (e.stopped || e.root.done()) Finish(e);
}

void SequenceScheduler::Finish(SequenceEntry& e) {
    // A coroutine that stops itself is still executing, so its frame cannot be destroyed yet.
    // Resume calls here again once it has suspended.
    if (e.running) {
        e.stopped = true;  // destroyed once it suspends
        return;
    }
    // Inner sequences go too, since the Sequence objects that own their frames live in the frames
    // awaiting them.
    if (e.root) e.root.destroy();
    e.root = {};
    e.current = {};
    e.owner = nullptr;
    e.predicate = nullptr;
    e.id = 0;
    needsCompact_ = true;
    // During a tick the empty entry stays in place, so the indexes of the loop remain valid.
    if (!ticking_) Compact();
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (!handle) return;
    for (auto& e : entries_)
        if (e->id == handle.id) {
            Finish(*e);
            // Must leave the loop here: Finish may have compacted the vector being iterated.
            return;
        }
}

void SequenceScheduler::StopAll(Component* owner) {
    // Compacting inside the loop would shift the next entry under the index
    // and leave it running: compact once, after the loop.
    const bool wasTicking = ticking_;
    ticking_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        SequenceEntry& e = *entries_[i];
        if (e.id != 0 && e.owner == owner) Finish(e);
    }
    // Restored, not cleared, because a sequence resumed by Tick may call this; Tick then compacts
    // at its own end.
    ticking_ = wasTicking;
    if (!ticking_ && needsCompact_) Compact();
}

void SequenceScheduler::Tick() {
    ticking_ = true;
    // Sequences started during the pass are appended beyond n and wait for a later tick. The
    // vector may reallocate meanwhile, but the entries are on the heap, so `e` stays valid.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *entries_[i];
        if (e.id == 0 || e.stopped || e.running) continue;
        if (e.startFrame == time_.frameCount) continue;  // started this frame: it has run already
        bool ready = false;
        switch (e.wait) {
            case WaitKind::None:
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::Seconds:
                // A 1 s wait with 0.4 s frames goes 0.6, 0.2, -0.2 and resumes on the third tick.
                // The overshoot is not carried into the next wait.
                e.remaining -= time_.deltaTime;
                ready = e.remaining <= 0;
                break;
            case WaitKind::Realtime:
                e.remaining -= time_.unscaledDeltaTime;
                ready = e.remaining <= 0;
                break;
            case WaitKind::Until:
                // An empty predicate counts as true. The condition is first tested on a tick, so
                // even one that already holds costs a suspension.
                ready = !e.predicate || e.predicate();
                break;
        }
        if (ready) Resume(e);
    }
    ticking_ = false;
    if (needsCompact_) Compact();
}

// Keeps the surviving entries in start order, which is also the order they tick in. Before the
// first gap w equals r, and moving a unique_ptr onto itself keeps its object.
void SequenceScheduler::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
        if (entries_[r]->id == 0)
            free_.push_back(std::move(entries_[r]));
        else
            entries_[w++] = std::move(entries_[r]);
    }
    entries_.resize(w);
    needsCompact_ = false;
}

size_t SequenceScheduler::RunningCount() const {
    size_t n = 0;
    // Empty entries awaiting compaction are left out; one stopped while it is still executing
    // counts until it suspends.
    for (auto& e : entries_) n += e->id != 0;
    return n;
}

}  // namespace engine
