#pragma once
// Field validators: run after every store into the field (addFieldV), with the object.

#include "engine/core/types.h"

class SimObject;

class TypeValidator
{
public:
   TypeValidator() = default;
   virtual ~TypeValidator() = default;
   TypeValidator(const TypeValidator&) = delete;
   TypeValidator& operator=(const TypeValidator&) = delete;

   // The field's name, filled by addFieldV; for messages.
   const char* fieldName = "";

   // `typePtr` is the field's storage, after the store.
   virtual void validateType(SimObject* object, void* typePtr) = 0;

protected:
   // "<Class>(<name or id>) field <field>: <message>" as a console warning.
   void consoleError(SimObject* object, const char* format, ...) __attribute__((format(printf, 3, 4)));
};

// F32 clamped to [min, max].
class FRangeValidator : public TypeValidator
{
public:
   FRangeValidator(F32 minValue, F32 maxValue) : mMin(minValue), mMax(maxValue) {}
   void validateType(SimObject* object, void* typePtr) override;

private:
   F32 mMin, mMax;
};

// S32 clamped to [min, max].
class IRangeValidator : public TypeValidator
{
public:
   IRangeValidator(S32 minValue, S32 maxValue) : mMin(minValue), mMax(maxValue) {}
   void validateType(SimObject* object, void* typePtr) override;

private:
   S32 mMin, mMax;
};

// S32 clamped to [min, max] and made a multiple of the factor.
class IRangeValidatorScaled : public TypeValidator
{
public:
   IRangeValidatorScaled(S32 factor, S32 minValue, S32 maxValue)
      : mFactor(factor), mMin(minValue), mMax(maxValue)
   {
   }
   void validateType(SimObject* object, void* typePtr) override;

private:
   S32 mFactor, mMin, mMax;
};
