#include "engine/ui/UiBehaviour.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiBehaviour::~UiBehaviour() {
    BumpGeneration();
}

RectTransform* UiBehaviour::rectTransform() const {
    Object* o = gameObject();
    if (!o) return nullptr;
    if (RectTransform* rt = RectOf(o)) return rt;
    return o->AddComponent<RectTransform>();
}

}  // namespace engine
