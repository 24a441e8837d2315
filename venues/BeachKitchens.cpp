/*
 * Lets a production machine cook only while somebody works it, and calls a robot when there is
 * work and nobody there. HandleWorking sets a short deadline, ProcessFood tests it before handing
 * over to the base class, and Update posts or ends the attending job.
 */
#include "venues/BeachKitchens.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "stations/Carrier.h"

// --- the grill

void AttendedMachine::Fields(engine::FieldVisitor& v) {
    ProductionMachine::Fields(v);
    v("autoProcess", autoProcess);
}

bool AttendedMachine::HasWork() const {
    // Every input pool needs at least one item; a single empty one means no work.
    if (static_cast<int>(currentOutput.size()) >= capacityItemOutput || itemPool.empty()) return false;
    for (const LocationItemPool& pool : itemPool)
        if (pool.inputItem.empty()) return false;
    return true;
}

void AttendedMachine::HandleWorking(Carrier& worker) {
    ProductionMachine::HandleWorking(worker);
    // Work at 10.0 s counts as attended until 10.25 s, which bridges the gap between two calls.
    attendedUntil_ = world()->time().time + kAttendGrace;
    if (worker.CarrierType() != UnitType::Player) attendant_ = &worker;
    worker.WorkFeedback();
}

void AttendedMachine::ProcessFood() {
    canProcess = world()->time().time <= attendedUntil_;
    // Processing already under way goes on after the worker leaves.
    if (!autoProcess && !canProcess && !isProcessingFood) return;
    ProductionMachine::ProcessFood();
}

void AttendedMachine::Update() {
    ProductionMachine::Update();
    if (!Unlocked || autoProcess) return;
    const bool busy = HasWork() || isProcessingFood;
    if (!busy) {
        // Nothing left to cook: the robot may go.
        if (attendant_) attendant_->WorkDone();
        attendant_ = nullptr;
        EndJob(attendJob);
        return;
    }
    if (!IsJobOpen(attendJob) && !canProcess) {
        Job job;
        job.kind = JobKind::PrepareByHand;
        attendJob = PostJob(job);
    }
}

void AttendedMachine::OnJobEnded(JobHandle job) {
    ProductionMachine::OnJobEnded(job);
    // The handle is compared because the base class's jobs end through here too.
    if (job && job == attendJob) {
        attendJob = {};
        attendant_ = nullptr;
    }
}

void AttendedMachine::OnDestroy() {
    EndJob(attendJob);
    ProductionMachine::OnDestroy();
}

// --- the drinks counter

void BeachDrinksCounterStation::Fields(engine::FieldVisitor& v) {
    ProductionMachine::Fields(v);
    v("secondaryDrinksCounter", secondaryDrinksCounter);
}
