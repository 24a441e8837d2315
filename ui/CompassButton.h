#pragma once
// The compass button: points the camera at the next station worth upgrading.
#include "engine/core/Component.h"

class CompassButton : public engine::Component {
    SS_COMPONENT(CompassButton)
  public:
    void OnClickCompass();
};
