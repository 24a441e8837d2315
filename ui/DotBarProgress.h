#pragma once
// A row of dots, the first `progress` of them lit; the end dots have their own pictures.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Image;
}

class DotBarProgress : public engine::Component {
    SS_COMPONENT(DotBarProgress)
  public:
    std::vector<engine::Image*> allDots;
    std::string indexZeroInactive, indexZeroActive, indexLastInactive, indexLastActive, MiddleActive,
        MiddleInactive;

    void Fields(engine::FieldVisitor& v) override;
    void UpdateData(int currentProgress);
};
