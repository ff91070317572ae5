#pragma once
// SlotOrderedSet lives with SlotOrderedMap: one slot table serves both.
#include "engine/core/SlotOrderedMap.h"
