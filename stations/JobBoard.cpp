/*
 * Stores open jobs in reusable slots and names them by slot and generation. Post and End change
 * the table before telling anyone, so listeners can post or end jobs from inside a callback.
 */
#include "stations/JobBoard.h"

#include "stations/Station.h"

JobHandle JobBoard::Post(const Job& job) {
    uint32_t slot = 0;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    Slot& s = slots_[slot];
    s.job = job;
    s.generation = ++lastGeneration_;  // never reused, so an old handle never names a new job
    s.open = true;
    const JobHandle h{slot, s.generation};
    const Job copy = job;  // a subscriber may post more and move the slots
    posted.Emit(h, copy);
    return h;
}

bool JobBoard::IsOpen(JobHandle h) const {
    return Find(h) != nullptr;
}

const Job* JobBoard::Find(JobHandle h) const {
    // An empty handle, a slot out of range, a closed job and an outdated generation all give null.
    if (!h || h.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot];
    return s.open && s.generation == h.generation ? &s.job : nullptr;
}

void JobBoard::End(JobHandle h) {
    // Ending a job twice does nothing the second time.
    if (!IsOpen(h)) return;
    Slot& s = slots_[h.slot];
    // Read before the job is wiped, as it is needed for the notice below.
    Station* poster = s.job.poster;
    s.open = false;
    s.job = Job{};
    free_.push_back(h.slot);
    if (poster) poster->OnJobEnded(h);
    ended.Emit(h);
}

void JobBoard::EndAllOf(const Station* poster) {
    if (!poster) return;
    // Walks by index and rereads the size, because callbacks from End may add slots.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].open && slots_[i].job.poster == poster)
            End(JobHandle{static_cast<uint32_t>(i), slots_[i].generation});
}

size_t JobBoard::OpenCount() const {
    size_t n = 0;
    for (const Slot& s : slots_) n += s.open ? 1 : 0;
    return n;
}
