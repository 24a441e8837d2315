/*
 * Sends plain and array operator new through one malloc-based function, which adds to a call count
 * and a byte total while the counting flag is set. The matching deletes go straight to free and
 * subtract nothing, so the totals measure allocations made, not memory in use.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace benchalloc {
std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> bytes{0};
}  // namespace benchalloc

namespace {
// SS_ALLOC_BACKTRACE=1 prints where each counted allocation came from
// (symbolise with addr2line), to find what still allocates in steady play.
const bool kTrace = std::getenv("SS_ALLOC_BACKTRACE") != nullptr;
// Kept per thread, so a trace on one thread does not silence another's.
thread_local bool tracing = false;

void Trace() {
    if (tracing) return;  // backtrace may allocate the first time
    tracing = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, "--\n", 3);
    tracing = false;
}

void* Allocate(std::size_t size) {
    if (benchalloc::counting.load(std::memory_order_relaxed)) {
        benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
        benchalloc::bytes.fetch_add(size, std::memory_order_relaxed);
        if (kTrace) Trace();
    }
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
