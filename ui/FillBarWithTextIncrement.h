#pragma once
// A progress bar with an "a/b" label that counts to a new value (the funding
// bar, task progress). Width follows the value; a full bar stays full when the
// value passes the maximum, while the label keeps the true value.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"

namespace engine {
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class FillBarWithTextIncrement : public engine::Component {
    SS_COMPONENT(FillBarWithTextIncrement)
  public:
    engine::RectTransform* fillBarImage = nullptr;
    float totalSizeX = 0;
    engine::Slider* slider = nullptr;
    engine::Text* normText = nullptr;
    int amountRequired = 1;
    double Value = 0, ValueFrom = 0, ValueTo = 0, Velocity = 0;
    engine::Action callback;  // run once when an animation arrives

    void Fields(engine::FieldVisitor& v) override;

    void SetFX(double from, double to, float time);
    void SetFX(double from, double to, int required, float time);
    void SetFX(double from, double to, int required, float time, engine::Action onArrive);
    // Plain integers, no short form: "current/max".
    void SetRaw(int current, int max);
    void SetTextString(const std::string& text);
    void SetMaxSizeFillBar();
    double GetCurrentValue() const { return Value; }

  protected:
    void Update() override;

  private:
    void ShowValue();
    void StartCount(double from, double to, float time);
    void SetBar(double value);
};
