#pragma once
// The game's terrain, object and footprint grids (see hw2terrcommon.h).

#include "engine/terrain/hw2terrcommon.h"
