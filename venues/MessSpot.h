#pragma once
// MessSpot: a spot that gets messy (a lounger's litter) and is cleaned by
// standing on it for a little over two seconds; the time stood is kept while
// the spot stays messy. CleanList: the spots one chore cleans. SpecialCleanAll:
// one real spot among show-only ones, which look messy until the real one is clean.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "stations/Station.h"

namespace engine {
class Animator;
class WorldLabel;
}  // namespace engine

class MessSpot : public Station {
    SS_COMPONENT(MessSpot)
  public:
    static constexpr float kCleanTime = 2.0f;

    engine::Animator* anim = nullptr;  // bool "Messy"
    bool NeedClean = false;
    engine::WorldLabel* spriteProgress = nullptr;  // the ring fills as the spot is cleaned
    float TimeInterval = 0;
    engine::Object* interactionObject = nullptr;
    engine::Object* uiProgress = nullptr;
    engine::Object* colliderInteract = nullptr;
    engine::Vector3 sizeCollider{1};
    engine::Transform* Trash = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void CheckClean(bool needClean);
    bool CanGetItem(const Carrier& caller) override;
    using Station::CanGetItem;
    void animationDone();
    void animationUndone();

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Sequence HideNextFrame();
    bool hiding_ = false;  // the hide sequence runs (collider gone, the spot goes next frame)
};

class CleanList : public engine::Component {
    SS_COMPONENT(CleanList)
  public:
    std::vector<MessSpot*> locationToClean;

    void Fields(engine::FieldVisitor& v) override { v("locationToClean", locationToClean); }
};

class SpecialCleanAll : public engine::Component {
    SS_COMPONENT(SpecialCleanAll)
  public:
    std::vector<MessSpot*> allLocationsClean;  // the first is the real spot

    void Fields(engine::FieldVisitor& v) override { v("allLocationsClean", allLocationsClean); }
    void GetDirty();

  protected:
    void Update() override;
};
