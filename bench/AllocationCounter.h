#pragma once
// Counts heap allocations made by this program while a counting scope is
// open. The bench program replaces the global operator new once (in
// AllocationCounter.cpp); outside a scope counting costs one relaxed load.
#include <atomic>
#include <cstdint>

namespace benchalloc {

extern std::atomic<bool> counting;
extern std::atomic<uint64_t> allocations;
extern std::atomic<uint64_t> bytes;

// Allocations made between construction and `count()`.
class Scope {
  public:
    Scope() : start_(allocations.load()), startBytes_(bytes.load()) { counting = true; }
    ~Scope() { counting = false; }
    uint64_t count() const { return allocations.load() - start_; }
    uint64_t bytesAllocated() const { return bytes.load() - startBytes_; }

  private:
    uint64_t start_;
    uint64_t startBytes_;
};

}  // namespace benchalloc
