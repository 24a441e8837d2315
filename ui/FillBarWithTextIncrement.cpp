/*
 * Counts a displayed number towards a target in real time and redraws a bar and an "a/b" label
 * with it. The SetFX forms set the callback, and the maximum where one is given, before they start
 * the count; Update then moves Value by Velocity each frame until it reaches ValueTo. A count runs
 * while ValueFrom and ValueTo differ, so arrival and SetRaw make the two equal to stop it.
 */
#include "ui/FillBarWithTextIncrement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/StringFormats.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {
constexpr double kArrived = 0.00001;

int ToInt(double v) {
    // NaN is the only value unequal to itself; it shows as 0. The clamp keeps the cast inside
    // int's range, outside which it is undefined.
    if (!(v == v)) return 0;
    return static_cast<int>(
        std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
}  // namespace

void FillBarWithTextIncrement::Fields(engine::FieldVisitor& v) {
    v("fillBarImage", fillBarImage);
    v("totalSizeX", totalSizeX);
    v("slider", slider);
    v("normText", normText);
    v("amountRequired", amountRequired);
}

void FillBarWithTextIncrement::SetBar(double value) {
    // A maximum of 0 (nothing required) reads as a full bar rather than a division by zero.
    const double t = amountRequired > 0 ? value / amountRequired : 1.0;
    if (fillBarImage) {
        // With a maximum of 200 and a totalSizeX of 300, a value of 50 gives t = 0.25 and a width
        // of 75. Above the maximum the width stays 300, while the slider is given t as it is.
        const double w = value > amountRequired ? totalSizeX : totalSizeX * std::max(0.0, t);
        fillBarImage->SetSizeWithCurrentAnchors(0, static_cast<float>(w));
    }
    if (slider) slider->SetValue(static_cast<float>(t));
}

void FillBarWithTextIncrement::ShowValue() {
    if (normText)
        normText->text = StringFormats::ShortNumberText(ToInt(Value)) + "/" +
                         StringFormats::ShortNumberText(amountRequired);
    SetBar(Value);
}

void FillBarWithTextIncrement::SetFX(double from, double to, float time) {
    // A count started without a callback must not run the last count's one when it arrives.
    callback = {};
    StartCount(from, to, time);
}

void FillBarWithTextIncrement::SetFX(double from, double to, int required, float time) {
    amountRequired = required;
    SetFX(from, to, time);
}

void FillBarWithTextIncrement::SetFX(double from, double to, int required, float time,
                                     engine::Action onArrive) {
    // The new maximum goes in before StartCount, which already draws the first value against it.
    amountRequired = required;
    callback = std::move(onArrive);
    StartCount(from, to, time);
}

void FillBarWithTextIncrement::StartCount(double from, double to, float time) {
    // From 20 to 50 in 1.5 seconds gives a Velocity of 20 per second. Without a positive time the
    // target becomes the start.
    if (time > 0)
        Velocity = (to - from) / time;
    else
        to = from;
    Value = ValueFrom = std::max(0.0, from);
    ValueTo = to;
    ShowValue();
}

void FillBarWithTextIncrement::SetRaw(int current, int max) {
    amountRequired = max;
    Value = ValueFrom = ValueTo = current;
    Velocity = 0;
    if (normText) normText->text = std::to_string(current) + "/" + std::to_string(max);
    SetBar(current);
}

void FillBarWithTextIncrement::SetTextString(const std::string& text) {
    if (normText) normText->text = text;
}

void FillBarWithTextIncrement::SetMaxSizeFillBar() {
    if (fillBarImage) fillBarImage->SetSizeWithCurrentAnchors(0, totalSizeX);
    if (slider) slider->SetValue(1);
}

void FillBarWithTextIncrement::Update() {
    if (std::abs(ValueFrom - ValueTo) <= kArrived) return;
    Value += Velocity * world()->time().unscaledDeltaTime;
    const bool up = ValueTo > ValueFrom;
    const bool arrived = (up && Value >= ValueTo) || (!up && Value <= ValueTo);
    // Snapping drops the last frame's overshoot and ends the count, so the callback below does not
    // run again on the next frame.
    if (arrived) Value = ValueFrom = ValueTo;
    Value = std::max(0.0, Value);
    ShowValue();
    if (arrived && callback) callback();
}
