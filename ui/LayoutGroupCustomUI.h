#pragma once
// A layout group that lays its children out once and then freezes, so a HUD
// column is not laid out again every frame.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Sequence.h"

namespace engine {
class RectTransform;
class LayoutGroup;
class ContentSizeFitter;
}  // namespace engine

class LayoutGroupCustomUI : public engine::Component {
    SS_COMPONENT(LayoutGroupCustomUI)
  public:
    engine::RectTransform* rectTransform = nullptr;
    engine::LayoutGroup* layoutGroup = nullptr;
    engine::ContentSizeFitter* contentSizeFitter = nullptr;
    engine::Action actionCallBack;
    engine::SequenceHandle corLayoutDisable;

    void Fields(engine::FieldVisitor& v) override;

    // Lays out again from now on; `action` runs once the layout froze again.
    void LayoutActive(engine::Action action);
    // Next frame lays out once more, the frame after freezes (nothing while inactive).
    void LayoutDisable();
    bool IsFrozen() const;

  protected:
    void Awake() override;
    void OnEnable() override { LayoutDisable(); }

  private:
    engine::Sequence Freeze();
    void SetLayoutEnabled(bool on);
};
