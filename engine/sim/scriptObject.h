#pragma once
// ScriptObject: a plain object for script, with `class` and `superClass` fields that add
// namespaces to its method chain. A named one links its name's namespace under its class
// namespace (or ScriptObject's).

#include "engine/sim/simObject.h"

class ScriptObject : public SimObject
{
public:
   typedef SimObject Parent;

   ScriptObject() = default;
   DECLARE_CONOBJECT(ScriptObject);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;

   StringTableEntry getScriptClass() const { return mClassName; }
   StringTableEntry getScriptSuperClass() const { return mSuperClassName; }

private:
   StringTableEntry mClassName = nullptr;
   StringTableEntry mSuperClassName = nullptr;
};
