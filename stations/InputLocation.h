#pragma once
// A standing point where robots queue to use a station. Element 0 of the
// queue is at the point itself; the k-th waits SpacingBot x k behind it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class Carrier;

class InputLocation : public engine::Component {
    SS_COMPONENT(InputLocation)
  public:
    std::vector<Carrier*> listBot;
    engine::Transform* MoveIn = nullptr;
    engine::Transform* MoveOut = nullptr;

    void Fields(engine::FieldVisitor& v) override {
        v("MoveIn", MoveIn);
        v("MoveOut", MoveOut);
    }

    // Appends unless already queued.
    void AddBot(Carrier* bot);
    // True when the bot was queued here.
    bool RemoveBot(Carrier* bot);
    bool Contains(const Carrier* bot) const;
    int IndexOf(const Carrier* bot) const;
    engine::Transform* GetPositionMoveIn() { return MoveIn ? MoveIn : &transform(); }
    engine::Transform* GetPositionMoveOut() { return MoveOut ? MoveOut : &transform(); }

  protected:
    void OnDestroy() override;
};
