#pragma once
// The bubble over the player that says which funding level opens the locked
// zone the player is standing on.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "foundation/ContextConnection.h"
#include "foundation/StringTable.h"

namespace engine {
class WorldLabel;
}

class ExpandZoneBubble : public engine::Component {
    SS_COMPONENT(ExpandZoneBubble)
  public:
    engine::WorldLabel* textLevel = nullptr;
    engine::WorldLabel* textDesc = nullptr;
    float myScale = 0.8f;

    void Fields(engine::FieldVisitor& v) override;

    void UpdateData(int level);
    void Hide();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowTexts();
    int level_ = 0;
    ContextConnection<StringTable> languageWatch_;
};
