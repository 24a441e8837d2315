/*
 * Counts a number shown in a text label to its target at a constant speed in real time. SetValueFx
 * sets the speed and both ends, Update adds to Value each frame, and the count runs while
 * ValueFrom and ValueTo differ. SetRaw makes them equal, which stops a running count.
 */
#include "ui/FxNumber.h"

#include <cmath>
#include <limits>

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {
constexpr double kCountArrived = 0.00001;

int CountToInt(double v) {
    if (!(v == v)) return 0;  // NaN
    // Casting a double outside int's range is undefined, so both ends are pinned first.
    if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

void FxNumber::Fields(engine::FieldVisitor& v) {
    v("Value", Value);
    v("txt", txt);
}

void FxNumber::Awake() {
    if (!txt) txt = GetComponent<engine::Text>();
}

void FxNumber::Show(double value) {
    // Covers a value shown before Awake has run.
    if (!txt) txt = GetComponent<engine::Text>();
    if (txt) txt->text = StringFormats::ShortNumberText(CountToInt(value));
}

void FxNumber::SetRaw(int value) {
    Value = ValueFrom = ValueTo = value;
    Velocity = 0;
    Show(value);
}

void FxNumber::SetValueFx(double from, double to, double time) {
    // 100 to 250 in 0.5 seconds is 300 a second: a frame of 0.02 seconds adds 6.
    if (time > 0)
        Velocity = (to - from) / time;
    else
        to = from;
    Value = ValueFrom = from;
    ValueTo = to;
    Show(from);
}

bool FxNumber::IsCounting() const {
    return std::abs(ValueFrom - ValueTo) > kCountArrived;
}

void FxNumber::Update() {
    if (!IsCounting()) return;
    Value += Velocity * world()->time().unscaledDeltaTime;
    const bool up = ValueTo > ValueFrom;
    if ((up && Value >= ValueTo) || (!up && Value <= ValueTo)) {
        Value = ValueTo;
        ValueFrom = ValueTo;
    }
    Show(Value);
}
