#include "engine/ui/UiBehaviour.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiBehaviour::~UiBehaviour() {
    Forget(*this);
}

void UiBehaviour::Forget(const Component& gone) {
    // Only a world's own system can point at its components; one still being loaded is in none.
    World* w = gone.world();
    if (UiSystem* ui = w ? w->GetSystem<UiSystem>() : nullptr) ui->MarkDirty();
}

RectTransform* UiBehaviour::rectTransform() const {
    Object* o = gameObject();
    if (!o) return nullptr;
    if (RectTransform* rt = RectOf(o)) return rt;
    return o->AddComponent<RectTransform>();
}

}  // namespace engine
