#pragma once
// Argument checks that throw the game's error record.

#include "engine/core/types.h"

namespace KVG {

// A null pointer throws code 2 with message, or "NULL pointer" when message is null.
void ValidatePointer(const void* pointer, const char* message = nullptr);

// Throws code 1 with message, or "Out of bounds integer", unless lower <= value < upper.
// Note the order: upper bound (excluded) before lower bound (included).
void ValidateInt(S32 value, S32 upper, S32 lower, const char* message = nullptr);

} // namespace KVG
