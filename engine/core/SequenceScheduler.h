#pragma once
// Runs the sequences of all components; the World ticks it after Update.
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

struct Time;

class SequenceScheduler {
  public:
    // Waits count down on `time`, the world's.
    explicit SequenceScheduler(const Time& time);
    ~SequenceScheduler();
    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(Component* owner);
    void Tick();
    size_t RunningCount() const;

  private:
    void Resume(SequenceEntry& e);
    void Finish(SequenceEntry& e);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<SequenceEntry>> entries_;
    std::vector<std::unique_ptr<SequenceEntry>> free_;
    uint32_t nextId_ = 1;
    bool ticking_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
