#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   engine::Sequence Fryer::Cook() {
//       co_await engine::WaitSeconds(timeToProcess);
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([this] { return HasRoom(); });
//       co_await OtherSequence();   // runs to its end, then continues here
//   }
//   StartSequence(Cook());
//
// A started sequence runs at once up to its first wait, then resumes after the
// owners' Update. Scaled waits stand still while the world's timeScale is 0;
// WaitSecondsRealtime does not. Frames come from a free list, so steady play
// does not allocate. Write sequences as member functions: the owner outlives
// them because its sequences stop when it is disabled or destroyed.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/Function.h"

namespace engine {

class Component;
struct SequenceEntry;

struct SequenceHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Sequence {
  public:
    struct promise_type {
        SequenceEntry* entry = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Release();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() { Release(); }

    // Awaiting a sequence runs it inside the current one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    Handle Take() { return std::exchange(h_, {}); }

  private:
    explicit Sequence(Handle h) : h_(h) {}
    void Release() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

// What a suspended sequence waits for.
enum class WaitKind : uint8_t { None, Frame, Seconds, Realtime, Until };

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
    void await_suspend(Sequence::Handle h) const noexcept;
};
struct WaitSeconds : WaitBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Sequence::Handle h) const noexcept;
};
struct WaitSecondsRealtime : WaitBase {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Sequence::Handle h) const noexcept;
};
struct WaitUntil : WaitBase {
    explicit WaitUntil(Function<bool()> p) : predicate(std::move(p)) {}
    Function<bool()> predicate;
    void await_suspend(Sequence::Handle h) noexcept;
};

struct SequenceEntry {
    uint32_t id = 0;
    Component* owner = nullptr;
    Sequence::Handle root{};
    std::coroutine_handle<> current{};
    WaitKind wait = WaitKind::None;
    float remaining = 0;
    Function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    long long startFrame = 0;
};

}  // namespace engine
