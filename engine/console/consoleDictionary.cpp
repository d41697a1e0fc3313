/*
 * Keeps the console's global variables in one table and converts between their text, number and
 * bound C++ forms. The Con functions at the end pass through the single gDictionary(), where keyOf
 * turns each name into the map key; the functions ending in Key expect a key already in that form.
 * A bound variable has ptr set and is read and written through Con::getData and Con::setData,
 * while an unbound one holds its own value. A number set on an unbound variable becomes text only
 * when that text is first read.
 */
#include "engine/console/consoleDictionary.h"

#include <cstdlib>

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/stringFunctions.h"

// Created on first use and never deleted, so globals can still be reached while static objects are
// being destroyed.
ConsoleDictionary& gDictionary()
{
   static ConsoleDictionary* d = new ConsoleDictionary;
   return *d;
}

// "$Pref::Name" and "pref::name" both give "pref::name". One leading '$' is dropped; null, "" and
// "$" give the empty key, which the setters and bind refuse.
std::string ConsoleDictionary::keyOf(const char* name)
{
   if (!name)
      return std::string();
   if (*name == '$')
      name++;
   std::string key(name);
   for (char& c : key)
      c = dTolower(c);
   return key;
}

const ConsoleDictionary::Variable* ConsoleDictionary::find(const char* name) const
{
   return findKey(keyOf(name));
}

const ConsoleDictionary::Variable* ConsoleDictionary::findKey(std::string_view key) const
{
   auto it = mVars.find(key);
   return it == mVars.end() ? nullptr : &it->second;
}

const char* ConsoleDictionary::getValue(const char* name) const
{
   const Variable* v = find(name);
   if (!v)
      return "";
   return textOf(*v);
}

// Reading can write: after setNumber with 5 the first read stores "5" in v.value and clears
// textStale, and later reads reuse it. For an unbound variable the result points into the entry,
// so changing or removing the variable may invalidate it.
const char* ConsoleDictionary::textOf(const Variable& v)
{
   if (v.ptr)
      return Con::getData(v.type, v.ptr, 0);
   if (v.textStale) {
      char buf[Con::NumberBufferSize];
      Con::formatNumber(v.number, buf);
      v.value = buf;
      v.textStale = false;
   }
   return v.value.c_str();
}

ConsoleDictionary::Variable& ConsoleDictionary::entryFor(std::string_view key, const char* spelled)
{
   auto it = mVars.find(key);
   if (it == mVars.end()) {
      Variable v;
      // The spelling of whoever creates the entry is kept, without '$'; later callers with other
      // capitals share the entry and leave the name alone.
      v.name = (spelled && *spelled == '$') ? spelled + 1 : (spelled ? spelled : "");
      it = mVars.emplace(std::string(key), std::move(v)).first;
   }
   return it->second;
}

void ConsoleDictionary::setNumber(const char* name, F64 number)
{
   setNumberKey(keyOf(name), name, number);
}

void ConsoleDictionary::setNumberKey(std::string_view key, const char* spelled, F64 number)
{
   if (key.empty())
      return;
   Variable& v = entryFor(key, spelled);
   // A bound variable takes its value as text, so 0.1234567 arrives as "0.123457". An unbound one
   // keeps the full F64.
   if (v.ptr) {
      char buf[Con::NumberBufferSize];
      Con::formatNumber(number, buf);
      const char* argv[1] = {buf};
      Con::setData(v.type, v.ptr, 0, 1, argv);
      return;
   }
   v.number = number;
   v.hasNumber = true;
   v.textStale = true;
}

void ConsoleDictionary::setValue(const char* name, const char* value)
{
   setValueKey(keyOf(name), name, value);
}

void ConsoleDictionary::setValueKey(std::string_view key, const char* spelled, const char* value)
{
   if (key.empty())
      return;
   if (!value)
      value = "";
   Variable& v = entryFor(key, spelled);
   if (v.ptr) {
      const char* argv[1] = {value};
      Con::setData(v.type, v.ptr, 0, 1, argv);
   } else {
      v.value = value;
      // The old number no longer matches the text, and a textStale left set would make the next
      // read overwrite the new value with it.
      v.hasNumber = false;
      v.textStale = false;
   }
}

bool ConsoleDictionary::bind(const char* name, S32 type, void* ptr)
{
   std::string key = keyOf(name);
   if (key.empty() || !ptr || !ConsoleBaseType::getType(type))
      return false;
   // An existing global keeps its name but loses its value; from here on the C++ variable supplies
   // it. That variable must live until the binding is removed.
   Variable& v = mVars[key];
   if (v.name.empty())
      v.name = (*name == '$') ? name + 1 : name;
   v.type = type;
   v.ptr = ptr;
   v.value.clear();
   v.hasNumber = false;
   v.textStale = false;
   return true;
}

bool ConsoleDictionary::remove(const char* name)
{
   // Counted even when nothing is erased, so a changed count means that entries may have gone, not
   // that one did.
   ++mRemovals;
   return mVars.erase(keyOf(name)) != 0;
}

void ConsoleDictionary::removeWithPrefix(const char* prefix)
{
   const std::string p = keyOf(prefix);
   ++mRemovals;
   for (auto it = mVars.begin(); it != mVars.end();) {
      // Bound variables are kept whatever their name. An empty prefix matches every key and so
      // removes all unbound globals.
      if (!it->second.ptr && it->first.compare(0, p.size(), p) == 0)
         it = mVars.erase(it);
      else
         ++it;
   }
}

// Unlike removeWithPrefix this also drops the bindings; the C++ variables themselves are not
// touched.
void ConsoleDictionary::reset()
{
   ++mRemovals;
   mVars.clear();
}

//------------------------------------------------------------------------------------------

namespace Con {

const char* getVariable(const char* name)
{
   return gDictionary().getValue(name);
}

void setVariable(const char* name, const char* value)
{
   gDictionary().setValue(name, value);
}

S32 getIntVariable(const char* name, S32 def)
{
   const ConsoleDictionary::Variable* v = gDictionary().find(name);
   if (!v)
      return def;
   const char* text = gDictionary().getValue(name);
   // The default serves for an unset variable and for one holding "", while "0" gives 0.
   return *text ? dAtoi(text) : def;
}

F32 getFloatVariable(const char* name, F32 def)
{
   const ConsoleDictionary::Variable* v = gDictionary().find(name);
   if (!v)
      return def;
   const char* text = gDictionary().getValue(name);
   return *text ? dAtof(text) : def;
}

bool getBoolVariable(const char* name, bool def)
{
   const ConsoleDictionary::Variable* v = gDictionary().find(name);
   if (!v)
      return def;
   const char* text = gDictionary().getValue(name);
   return *text ? dAtob(text) : def;
}

void setIntVariable(const char* name, S32 value)
{
   char buf[32];
   dSprintf(buf, sizeof(buf), "%d", value);
   setVariable(name, buf);
}

// Goes through text, so the variable holds at most 6 significant digits of the value and no number
// form.
void setFloatVariable(const char* name, F32 value)
{
   char buf[NumberBufferSize];
   formatNumber(value, buf);
   setVariable(name, buf);
}

void setBoolVariable(const char* name, bool value)
{
   setVariable(name, value ? "1" : "0");
}

// A variable set to "" counts as set, although the typed getters answer their default for it.
bool isVariableSet(const char* name)
{
   return gDictionary().find(name) != nullptr;
}

bool addVariable(const char* name, S32 type, void* ptr)
{
   return gDictionary().bind(name, type, ptr);
}

bool removeVariable(const char* name)
{
   return gDictionary().remove(name);
}

void deleteVariables(const char* prefix)
{
   gDictionary().removeWithPrefix(prefix);
}

} // namespace Con
