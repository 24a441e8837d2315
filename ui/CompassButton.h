#pragma once
// The compass button: points the camera at the next station worth upgrading.
// It shows only while the map offers one, so it never does nothing.
#include "engine/core/Component.h"

class CompassButton : public engine::Component {
    SS_COMPONENT(CompassButton)
  public:
    void OnClickCompass();

  protected:
    void Start() override;
    void Update() override;

  private:
    bool shown_ = true;
};
