/*
 * Wraps any copyable callable of a given signature behind one type. Construction places the
 * callable in storage_ and points ops_ at a static table for its concrete type, through which
 * later calls, copies, moves and destruction go. A null ops_ means empty; a non-null one means
 * storage_ holds a live object, so the two must change together.
 */
#pragma once
// A callable with its capture stored inline, so callbacks of tweens, timers
// and buttons never touch the heap. A capture that does not fit is a compile
// error, not a silent allocation: capture a pointer to a bigger state instead.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class Function;

template <class R, class... Args, std::size_t Capacity>
class Function<R(Args...), Capacity> {
  public:
    Function() = default;
    Function(std::nullptr_t) {}

    // Excluding Function itself keeps a copy of a non-const Function from choosing this template
    // and wrapping one Function inside another.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, Args...>>>
    Function(F&& f) {
        static_assert(sizeof(D) <= Capacity, "capture too large for engine::Function; capture a pointer");
        static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned capture");
        new (&storage_) D(std::forward<F>(f));
        ops_ = &OpsFor<D>::ops;
    }

    Function(const Function& o) {
        if (o.ops_) {
            o.ops_->copy(&storage_, &o.storage_);
            ops_ = o.ops_;
        }
    }
    Function(Function&& o) noexcept {
        if (o.ops_) {
            o.ops_->move(&storage_, &o.storage_);
            ops_ = o.ops_;
            // Moving leaves the source's capture constructed, so it still has to be destroyed; the
            // source ends up empty.
            o.Reset();
        }
    }
    Function& operator=(const Function& o) {
        if (this != &o) {
            // The old capture is destroyed before the new one is built in the same bytes. If the
            // copy throws, ops_ is already null and the destructor will not touch them.
            Reset();
            if (o.ops_) {
                o.ops_->copy(&storage_, &o.storage_);
                ops_ = o.ops_;
            }
        }
        return *this;
    }
    Function& operator=(Function&& o) noexcept {
        if (this != &o) {
            Reset();
            if (o.ops_) {
                o.ops_->move(&storage_, &o.storage_);
                ops_ = o.ops_;
                o.Reset();
            }
        }
        return *this;
    }
    Function& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~Function() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calling an empty Function dereferences a null ops_, so test it with operator bool first.
    R operator()(Args... args) const { return ops_->call(&storage_, std::forward<Args>(args)...); }

    void Reset() {
        if (ops_) {
            ops_->destroy(&storage_);
            ops_ = nullptr;
        }
    }

  private:
    struct Ops {
        R (*call)(const void*, Args&&...);
        void (*copy)(void*, const void*);
        void (*move)(void*, void*);
        void (*destroy)(void*);
    };
    template <class D>
    struct OpsFor {
        static R Call(const void* s, Args&&... a) {
            // The cast lets a mutable lambda change its own captures through a const Function;
            // storage_ is declared mutable for this.
            return (*const_cast<D*>(static_cast<const D*>(s)))(std::forward<Args>(a)...);
        }
        // The table refers to this function, so a move-only capture does not compile, even if it
        // is never copied.
        static void Copy(void* d, const void* s) { new (d) D(*static_cast<const D*>(s)); }
        static void Move(void* d, void* s) { new (d) D(std::move(*static_cast<D*>(s))); }
        static void Destroy(void* s) { static_cast<D*>(s)->~D(); }
        static constexpr Ops ops{&Call, &Copy, &Move, &Destroy};
    };

    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

using Action = Function<void()>;

}  // namespace engine
