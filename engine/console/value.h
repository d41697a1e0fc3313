#pragma once
// A script value: a number not yet printed, a text, or a text whose number is already known
// (constants). A number turns into text only when something reads it as text, so precision
// is not lost between operations. A value is a number and a pointer: copying a number copies
// nothing else, and a text is shared between copies (scripts run one thread at a time).

#include <string>
#include <utility>

#include "engine/core/types.h"

namespace Script {

// The numeric value of a text as the C library reads a decimal number: leading blanks, a
// sign, digits, a fraction and an exponent; whatever follows is ignored ("12abc" is 12, "abc"
// is 0). "inf", "-inf" and "nan" read as those numbers; hex is not a number here.
F64 readNumber(const char* text);
// An integer operand: wraps modulo 2^32 like a C conversion through 64 bits; 0 for NaN or
// values beyond 64 bits.
S32 toInt(F64 value);

class Value
{
public:
   Value() = default;
   explicit Value(F64 number) : mNumber(number), mKind(Number) {}
   explicit Value(std::string text) : mText(text.empty() ? nullptr : new Shared{std::move(text), 1}) {}
   explicit Value(const char* text) : Value(std::string(text ? text : "")) {}
   Value(const Value& other) : mNumber(other.mNumber), mText(other.mText), mKind(other.mKind)
   {
      if (mText)
         ++mText->refs;
   }
   Value(Value&& other) noexcept : mNumber(other.mNumber), mText(other.mText), mKind(other.mKind)
   {
      other.mText = nullptr;
      other.mKind = Text;
   }
   Value& operator=(const Value& other)
   {
      if (other.mText)
         ++other.mText->refs;
      release();
      mNumber = other.mNumber;
      mText = other.mText;
      mKind = other.mKind;
      return *this;
   }
   Value& operator=(Value&& other) noexcept
   {
      if (this != &other) {
         release();
         mNumber = other.mNumber;
         mText = other.mText;
         mKind = other.mKind;
         other.mText = nullptr;
         other.mKind = Text;
      }
      return *this;
   }
   ~Value() { release(); }

   // A text whose number is read once now, for values used many times (constants).
   static Value preconverted(std::string text)
   {
      Value v(std::move(text));
      v.mNumber = readNumber(v.textOrEmpty());
      v.mKind = TextAndNumber;
      return v;
   }

   bool isNumber() const { return mKind == Number; }
   F64 getNumber() const { return mKind == Text ? readNumber(textOrEmpty()) : mNumber; }
   std::string getText() const;
   // The text, taken out of a value that is not needed any more.
   std::string takeText();
   // True for a non-zero number, or for the text "true" in any case.
   bool isTrue() const;

private:
   enum Kind : U8
   {
      Text,
      Number,
      TextAndNumber,
   };
   struct Shared
   {
      std::string text;
      U32 refs;
   };

   const char* textOrEmpty() const { return mText ? mText->text.c_str() : ""; }
   void release()
   {
      if (mText && --mText->refs == 0)
         delete mText;
      mText = nullptr;
   }

   F64 mNumber = 0;
   Shared* mText = nullptr; // null for the empty text and for a plain number
   Kind mKind = Text;
};

} // namespace Script
