#pragma once
// The small device services: haptic pulses and the store's review prompt.
// Neither has anything to do on a desktop; the null ones count what was asked.
#include <array>
#include <memory>

namespace engine {

enum class HapticKind { Light = 0, Medium = 1, Heavy = 2, Selection = 3 };

class Haptics {
  public:
    virtual ~Haptics() = default;
    // Does nothing while disabled.
    virtual void Play(HapticKind kind) = 0;
    void SetEnabled(bool on) { enabled_ = on; }
    bool IsEnabled() const { return enabled_; }

  private:
    bool enabled_ = true;
};

class NullHaptics final : public Haptics {
  public:
    void Play(HapticKind kind) override {
        if (IsEnabled()) ++counts_[size_t(kind)];
    }
    int CountOf(HapticKind kind) const { return counts_[size_t(kind)]; }
    int Total() const { return counts_[0] + counts_[1] + counts_[2] + counts_[3]; }

  private:
    std::array<int, 4> counts_{};
};

// Asks the store to show its rate-and-review dialog; the store decides whether it appears.
class ReviewPrompt {
  public:
    virtual ~ReviewPrompt() = default;
    virtual void Request() = 0;
};

class NullReviewPrompt final : public ReviewPrompt {
  public:
    void Request() override;
    int requests() const { return requests_; }

  private:
    int requests_ = 0;
};

}  // namespace engine
