#pragma once
// One row of the world map: a map's name, its funding level or its lock, and
// how full its idle storage is.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Object;
class Slider;
class Text;
}  // namespace engine

class MapItemUI : public engine::Component {
    SS_COMPONENT(MapItemUI)
  public:
    int IdMap = 0;
    engine::Text* txtName = nullptr;
    engine::Object* lockContainer = nullptr;
    engine::Object* unlockContainer = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Object* idleBar = nullptr;
    engine::Slider* idleSlider = nullptr;
    engine::Object* btnSelect = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void SetInfo(int idMap);

  protected:
    void Awake() override;
};
