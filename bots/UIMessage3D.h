#pragma once
// A customer's speech bubble: a text balloon and three animated emotion icons.
#include <string>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class WorldLabel;
}

class UIMessage3D : public engine::Component {
    SS_COMPONENT(UIMessage3D)
  public:
    engine::Object* containerChat = nullptr;
    engine::WorldLabel* txtChat = nullptr;
    engine::Object* emotionAngry1 = nullptr;
    engine::Object* emotionAngry2 = nullptr;
    engine::Object* emotionHappy = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Shows `text` (hides the balloon when empty) and the icon of `emotionType`;
    // `duration` is how long the icon's animation runs, else the standard emote time.
    void SetInfo(const std::string& text, EEmotionType emotionType, float& duration);

  private:
    static float AnimationLength(engine::Object* icon);
};
