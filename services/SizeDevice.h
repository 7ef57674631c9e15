// The effective design size every layout reads: 640 x 960 until launch reshapes it to the
// screen's shape, then left alone. kMiniGameSizeDevice always holds the same value.
#pragma once

#include "engine/base/Geometry.h"

extern engine::Size kSizeDevice;
extern engine::Size kMiniGameSizeDevice;
