#pragma once
// Everything engine/ui offers, and the one registration call for scene files.
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OrientationRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RegisterUiComponents();

}  // namespace engine
