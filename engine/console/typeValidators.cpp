/*
 * Checks a field's value after it was stored and corrects it in place through the raw pointer, so
 * the caller needs no result. Each correction is preceded by a console warning naming the object
 * and field.
 */
#include "engine/console/typeValidators.h"

#include <cstdarg>
#include <cstdio>

#include "engine/console/console.h"
#include "engine/sim/simObject.h"

void TypeValidator::consoleError(SimObject* object, const char* format, ...)
{
   // Longer messages are cut to fit, terminator included.
   char message[512];
   va_list args;
   va_start(args, format);
   std::vsnprintf(message, sizeof(message), format, args);
   va_end(args);
   const char* cls = object ? object->getClassName() : "";
   // Objects without a name are shown by id, and a null object as an empty class with id 0.
   if (object && object->getName())
      Con::warnf("%s(%s) field %s: %s", cls, object->getName(), fieldName, message);
   else
      Con::warnf("%s(%u) field %s: %s", cls, object ? object->getId() : 0u, fieldName, message);
}

void FRangeValidator::validateType(SimObject* object, void* typePtr)
{
   F32* v = (F32*)typePtr;
   if (*v < mMin || *v > mMax) {
      consoleError(object, "value out of range [%g, %g]; clamped.", mMin, mMax);
      *v = *v < mMin ? mMin : mMax;
   }
}

void IRangeValidator::validateType(SimObject* object, void* typePtr)
{
   S32* v = (S32*)typePtr;
   if (*v < mMin || *v > mMax) {
      consoleError(object, "value out of range [%d, %d]; clamped.", mMin, mMax);
      *v = *v < mMin ? mMin : mMax;
   }
}

void IRangeValidatorScaled::validateType(SimObject* object, void* typePtr)
{
   S32* v = (S32*)typePtr;
   // A factor of 1 or less skips this step, which also avoids dividing by zero. With factor 5, 17
   // becomes 17 - 2 = 15.
   if (mFactor > 1 && *v % mFactor) {
      consoleError(object, "value must be a multiple of %d; rounded down.", mFactor);
      *v -= *v % mFactor;
   }
   if (*v < mMin || *v > mMax) {
      consoleError(object, "value out of range [%d, %d]; clamped.", mMin, mMax);
      *v = *v < mMin ? mMin : mMax;
   }
}
