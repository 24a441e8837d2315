/*
 * Puts the UI's component types into the global component registry with one explicit call per
 * type; nothing here discovers types, so a new component has to be added to the list by hand.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterUiComponents() {
    ComponentRegistry& r = ComponentRegistry::Global();
    r.Add<RectTransform>();
    r.Add<Canvas>();
    r.Add<CanvasGroup>();
    r.Add<RectMask>();
    r.Add<Image>();
    r.Add<Text>();
    r.Add<Button>();
    r.Add<Toggle>();
    r.Add<ToggleGroup>();
    r.Add<Slider>();
    r.Add<ScrollView>();
    r.Add<HorizontalLayoutGroup>();
    r.Add<VerticalLayoutGroup>();
    r.Add<GridLayoutGroup>();
    r.Add<ContentSizeFitter>();
    r.Add<LayoutElement>();
    r.Add<OrientationRect>();
}

}  // namespace engine
