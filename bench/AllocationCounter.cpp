#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace benchalloc {
std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> bytes{0};
}  // namespace benchalloc

namespace {
void* Allocate(std::size_t size) {
    if (benchalloc::counting.load(std::memory_order_relaxed)) {
        benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
        benchalloc::bytes.fetch_add(size, std::memory_order_relaxed);
    }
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
