#pragma once
// An integer label that counts to a new value: every HUD counter and the
// popups' money labels. Texts use the short number form ("1.2K").
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}

class FxNumber : public engine::Component {
    SS_COMPONENT(FxNumber)
  public:
    double Value = 0, ValueFrom = 0, ValueTo = 0, Velocity = 0;
    engine::Text* txt = nullptr;  // the label on this object when not set

    void Fields(engine::FieldVisitor& v) override;

    // Shows the value at once; a count still running stops there, so it cannot
    // later overwrite the true value with its old target.
    void SetRaw(int value);
    // Counts from `from` to `to` in `time` seconds of real time; time <= 0 shows `from`.
    void SetValueFx(double from, double to, double time);
    bool IsCounting() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Show(double value);
};
