#pragma once
// The real class lives in ui/; this name stays so older includes keep working.
#include "ui/FxNumber.h"
