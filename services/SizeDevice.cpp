/*
 * Defines the two mutable global sizes with equal starting values.
 */
#include "services/SizeDevice.h"

engine::Size kSizeDevice{640, 960};
engine::Size kMiniGameSizeDevice{640, 960};
