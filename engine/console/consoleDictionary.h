#pragma once
// The globals: plain text variables and C++ variables bound to a console type.
// Names are kept without '$' and compared ignoring case.

#include <string>
#include <unordered_map>

#include "engine/core/types.h"

class ConsoleDictionary
{
public:
   struct Variable
   {
      std::string name;  // as first spelled
      std::string value; // plain variables
      S32 type = -1;     // bound variables: the console type
      void* ptr = nullptr;
   };

   // Null when never set.
   const Variable* find(const char* name) const;
   const char* getValue(const char* name) const; // "" when unset
   void setValue(const char* name, const char* value);
   bool bind(const char* name, S32 type, void* ptr);
   bool remove(const char* name);
   void removeWithPrefix(const char* prefix);
   void reset();
   U32 size() const { return U32(mVars.size()); }

private:
   static std::string keyOf(const char* name);
   std::unordered_map<std::string, Variable> mVars;
};

ConsoleDictionary& gDictionary();
