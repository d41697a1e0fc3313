#include "engine/sim/scriptObject.h"

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"

IMPLEMENT_CONOBJECT(ScriptObject);

namespace {
// A class or super-class namespace keeps a link it already has (a class namespace of the
// engine is never moved under ScriptObject).
void linkUnlessLinked(const char* parent, const char* child)
{
   Namespace* ns = Con::lookupNamespace(child);
   if (!ns->getParent())
      Con::linkNamespaces(parent, child);
}
} // namespace

void ScriptObject::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Classes", "Script objects have the ability to inherit and have class information.");
   addField("class", TypeString, Offset(mClassName, ScriptObject),
            "Script class of this object: its methods come before ScriptObject's.");
   addField("superClass", TypeString, Offset(mSuperClassName, ScriptObject),
            "Script super-class: its methods come after the class's.");
   endGroup("Classes");
}

bool ScriptObject::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // The recorded links serve static calls and Parent:: without an object; method lookup on
   // the object walks name, class, superClass, ScriptObject in any case.
   const char* below = "ScriptObject";
   if (mSuperClassName && *mSuperClassName) {
      linkUnlessLinked(below, mSuperClassName);
      below = mSuperClassName;
   }
   if (mClassName && *mClassName) {
      linkUnlessLinked(below, mClassName);
      below = mClassName;
   }
   if (getName())
      Con::linkNamespaces(below, getName());
   Con::executef(this, "onAdd");
   return true;
}

void ScriptObject::onRemove()
{
   Con::executef(this, "onRemove");
   Parent::onRemove();
}
