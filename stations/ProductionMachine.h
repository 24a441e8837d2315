#pragma once
// A kitchen machine: takes one item from each input pool, works for
// `timeToProcess` seconds and puts one item of its output kind on its output
// stack. It posts staff tasks to fetch missing ingredients from a store room
// and to carry its output to a counter; with `autoInitRaw` it fills its own
// pools by hand work (the player or a robot standing in its working zone).
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "stations/Station.h"

namespace engine {
class Animator;
}

class ProductionMachine : public Station {
    SS_COMPONENT(ProductionMachine)
  public:
    engine::Transform* fillPosTransform = nullptr;
    engine::Object* maxText = nullptr;
    std::vector<InputLocation*> inputLocationsStaffPickUp;
    engine::Animator* machineAnimator = nullptr;
    bool isProcessingFood = false;
    std::vector<JobHandle> getInput;  // one fetch job per input pool
    JobHandle deliverOutputTask;
    JobHandle getInitRaw;
    bool autoInitRaw = false;
    engine::Object* InitRawUI = nullptr;
    // The progress ring; `ringAngle` is its filled angle in degrees (0-360).
    engine::Object* spriteProgress = nullptr;
    float ringAngle = 0;
    float curProgressInitRaw = 0;
    bool IsHaveTaskInitRaw = false;
    engine::Vector3 placePos{0};
    bool canCreateTaskInitRaw = false;
    bool showTut = false;
    // A finished dish is on the output stack (the delivery hint listens; nothing may).
    engine::Signal<Item*> outputReady;

    void Fields(engine::FieldVisitor& v) override;

    Item* GetItemOutput(UnitType unitType, EItemId idOfItem) override;
    bool CanGetItem(UnitType) override { return !currentOutput.empty(); }
    using Station::CanGetItem;
    using Station::GetInputLocationStaff;
    InputLocation* GetInputLocationStaff(Carrier* staff, int moveInput,
                                         engine::Vector3& destination) override;
    bool CheckReachedInputLocationStaff(Carrier* bot) override;
    void CallBackMove(Carrier* myBot) override;
    void HandleWorking(Carrier& worker) override;
    void Unlock() override;
    void OnJobEnded(JobHandle job) override;

    // --- added virtual operations, in slot order
    virtual void CreateTaskInitRaw();
    virtual void CreateTaskMakeFood(int indexOfInputItem);
    virtual void CreateTaskDeliver();
    virtual void ProcessFood();
    virtual engine::Sequence SpawnResult();

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The fetch and preparation checks of one frame.
    void CheckMissingInput();
    // Moves every pooled item to its place over its pool's anchor.
    void RelayPools();
    void ShowInitRawPrompt(bool on);
    void SetFillMarker(bool on);
    void SetRing(float degrees);
    // Spawns an item of `id` from the templates; null without one.
    Item* SpawnItem(EItemId id) const;

  private:
    engine::Sequence FillInputs();
    void FinishFill();
    engine::SequenceHandle fill_{};
    Item* cooking_ = nullptr;  // the dish of the running cycle, until it is on the stack
    bool filling_ = false;
    bool ingredientHintOn_ = false;  // asked the tutorial to point at the first refill
    bool firstOutputShown_ = false;
    void CheckIngredientHint();
    Carrier* fillWorker_ = nullptr;  // whose work started the running fill
};
