/*
 * Turns a bad argument into a thrown Exception pointer and returns quietly for a good one.
 */
#include "Game/Utilities/validate.h"

#include "Game/Utilities/exception.h"

namespace KVG {

void ValidatePointer(const void* pointer, const char* message)
{
   if (!pointer)
      throw Exception::Create("KVG::ValidatePointer", __FILE__, __LINE__, message ? message : "NULL pointer",
                              kNullPointer);
}

void ValidateInt(S32 value, S32 upper, S32 lower, const char* message)
{
   // With upper 10 and lower 0 the values 0 to 9 pass and 10 throws; equal bounds refuse every
   // value.
   if (value >= upper || value < lower)
      throw Exception::Create("KVG::ValidateInt", __FILE__, __LINE__,
                              message ? message : "Out of bounds integer", kInvalidArgument);
}

} // namespace KVG
