#pragma once
// The globals: plain text variables and C++ variables bound to a console type.
// Names are kept without '$' and compared ignoring case.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/types.h"

class ConsoleDictionary
{
public:
   struct Variable
   {
      std::string name;          // as first spelled
      mutable std::string value; // plain variables; stale while a number waits to be printed
      F64 number = 0;            // plain variables holding a number keep it exactly
      bool hasNumber = false;
      mutable bool textStale = false;
      S32 type = -1; // bound variables: the console type
      void* ptr = nullptr;
   };

   // Null when never set.
   const Variable* find(const char* name) const;
   const char* getValue(const char* name) const; // "" when unset
   void setValue(const char* name, const char* value);
   // Stores a number so that reading it back as a number loses nothing; its text is the
   // console's usual number text, made when first read.
   void setNumber(const char* name, F64 number);
   // The number a plain variable holds; false when it holds text, is bound or is unset.
   static bool numberOf(const Variable& v, F64& out)
   {
      if (v.ptr || !v.hasNumber)
         return false;
      out = v.number;
      return true;
   }
   static const char* textOf(const Variable& v);
   // The same by a key: the name already in lower case, without '$' (the language's own
   // names, lowered once when parsed). `spelled` is the name as written, kept when it is new.
   const Variable* findKey(std::string_view key) const;
   void setNumberKey(std::string_view key, const char* spelled, F64 number);
   void setValueKey(std::string_view key, const char* spelled, const char* value);
   bool bind(const char* name, S32 type, void* ptr);
   bool remove(const char* name);
   void removeWithPrefix(const char* prefix);
   void reset();
   U32 size() const { return U32(mVars.size()); }
   // Changes whenever a variable is removed: a Variable found before stays valid while this
   // holds (adding never moves one).
   U32 getRemovals() const { return mRemovals; }

private:
   struct KeyHash
   {
      using is_transparent = void;
      std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
   };
   static std::string keyOf(const char* name);
   Variable& entryFor(std::string_view key, const char* spelled);
   std::unordered_map<std::string, Variable, KeyHash, std::equal_to<>> mVars;
   U32 mRemovals = 0;
};

ConsoleDictionary& gDictionary();
