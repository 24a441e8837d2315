#pragma once
// Whoever carries goods to and from stations and works at them: the player or a
// robot. Stations deal with both through this and never name either class: what
// it is, where it stands, what it carries, how its work counts; and, for robots
// that queue and sit at stations, moving its queue along, why it may not come,
// and the mood it shows (the player answers those with nothing).
#include "data/GameEnums.h"

namespace engine {
class Transform;
}

class Carrier {
  public:
    virtual UnitType CarrierType() const = 0;
    virtual engine::Transform& CarrierTransform() = 0;
    // True when it carries something that is not of kind `id`.
    virtual bool CarriesOtherThan(EItemId id) const = 0;
    // How much one second of its work at a station counts.
    virtual float WorkRate() const = 0;
    // Once in every frame it works at a station.
    virtual void WorkFeedback() {}
    // The station finished the work it was doing there.
    virtual void WorkDone() {}

    // --- standing at a station
    // True while it works at the station it stands at (eats, cooks, rests).
    virtual bool IsWorkingThere() const { return false; }
    // Its queue moved: it asks the station for its place again.
    virtual void RetakePlace() {}
    virtual EReasonCantMove ReasonCantMove() const { return EReasonCantMove::None; }
    virtual void SetReasonCantMove(EReasonCantMove) {}
    virtual void ShowEmotion(EEmotionType, float /*seconds*/) {}

  protected:
    ~Carrier() = default;
};
