// Console methods of SimObject and SimSet.

#include <cstring>
#include <string>
#include <vector>

#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simFieldDictionary.h"

namespace {

// "name" or "name[index]" -> interned name and index text.
StringTableEntry splitFieldName(const char* text, std::string& index)
{
   // The text counts as indexed when there is at least one character between the brackets.
   // "pos[2]" gives name "pos" and index "2". "pos[]" and "pos[2" leave index empty and are
   // interned whole, brackets included. Callers read an empty index as "no index given".
   index.clear();
   const char* open = std::strchr(text, '[');
   if (open) {
      const char* close = std::strchr(open, ']');
      if (close && close > open + 1) {
         index.assign(open + 1, size_t(close - open - 1));
         return StringTable->insertn(text, S32(open - text));
      }
   }
   return StringTable->insert(text);
}

// Prints in three passes: the declared fields, the fields in the object's own dictionary, then the
// methods of its namespace chain.
void dumpObject(SimObject* object)
{
   Con::printf("Class: %s", object->getClassName());
   Con::printf("Member Fields:");
   for (const ConsoleObject::Field& f : object->getFieldList()) {
      if (f.type == AbstractClassRep::StartGroupFieldType) {
         Con::printf("  %s", f.pGroupname);
         continue;
      }
      // A group's start has printed its heading above; other markers carry no value, so they are
      // skipped before getDataField is asked for one.
      if (f.isGroupMarker())
         continue;
      for (S32 i = 0; i < f.elementCount; i++) {
         // Sixteen bytes hold the longest S32 text, eleven characters with the sign, plus the
         // terminator.
         char index[16];
         dSprintf(index, sizeof(index), "%d", i);
         // A field with one element is read with a null index, not "0", and is printed without
         // brackets to match.
         const char* value = object->getDataField(f.pFieldname, f.elementCount > 1 ? index : nullptr);
         if (f.elementCount > 1)
            Con::printf("    %s[%d] = \"%s\"", f.pFieldname, i, value);
         else
            Con::printf("    %s = \"%s\"", f.pFieldname, value);
      }
   }
   Con::printf("Tagged Fields:");
   // The dictionary pointer may be null, in which case the heading stands with nothing under it.
   if (SimFieldDictionary* dict = object->getFieldDictionary()) {
      Vector<const SimFieldDictionary::Entry*> entries;
      dict->getSortedEntries(entries);
      for (const SimFieldDictionary::Entry* e : entries)
         Con::printf("    %s = \"%s\"", e->slotName, e->text());
   }
   Con::printf("Methods:");
   Namespace* chain[SimObject::MaxNamespaceChain];
   const U32 n = object->getNamespaceChain(chain, SimObject::MaxNamespaceChain);
   // Names already printed. The chain is walked from its first entry, so a method found in several
   // namespaces is listed once, under the first one that has it.
   Vector<StringTableEntry> seen;
   for (U32 i = 0; i < n; i++) {
      Vector<Namespace::Entry*> entries;
      chain[i]->getEntryList(entries);
      for (Namespace::Entry* e : entries) {
         if (seen.contains(e->mFunctionName))
            continue;
         seen.push_back(e->mFunctionName);
         Con::printf("    %s::%s() - %s", chain[i]->getDisplayName(), e->mFunctionName,
                     e->isScript() ? "script" : e->mUsage);
      }
   }
}

// Looks the object up and reports a failure as "SimSet::add: the object "x" does not exist.", with
// what and method supplying the prefix. Callers still have to test the result for null.
SimObject* findMember(const char* what, const char* method, const char* text)
{
   SimObject* obj = Sim::findObject(text);
   if (!obj)
      Con::errorf("%s::%s: the object \"%s\" does not exist.", what, method, text);
   return obj;
}

} // namespace

//------------------------------------------------------------------------------------------
// SimObject

ConsoleMethod(SimObject, getId, S32, 2, 2, "obj.getId()")
{
   // An unregistered object answers 0, so a script can use the result as a truth value.
   return object->isRegistered() ? S32(object->getId()) : 0;
}

ConsoleMethod(SimObject, getName, const char*, 2, 2, "obj.getName(): \"\" when it has none")
{
   // A null name becomes "", so the script gets a string in either case.
   return object->getName() ? object->getName() : "";
}

ConsoleMethod(SimObject, setName, void, 3, 3, "obj.setName(name)")
{
   object->assignName(argv[2]);
}

ConsoleMethod(SimObject, getClassName, const char*, 2, 2, "obj.getClassName()")
{
   return object->getClassName();
}

ConsoleMethod(SimObject, getGroup, S32, 2, 2, "obj.getGroup(): the group's id, or -1")
{
   SimGroup* g = object->getGroup();
   // The group may be null, so it is tested before its id is read; -1 stands for no group.
   return g ? S32(g->getId()) : -1;
}

ConsoleMethod(SimObject, isMemberOfClass, bool, 3, 3, "obj.isMemberOfClass(className)")
{
   return object->isMemberOfClass(argv[2]);
}

ConsoleMethod(SimObject, getType, S32, 2, 2, "obj.getType(): the type mask")
{
   return S32(object->getType());
}

ConsoleMethod(SimObject, delete, void, 2, 2, "obj.delete()")
{
   // Nothing reads object after this call, as it may no longer exist. The method deleteObject
   // below does the same under a second name.
   object->deleteObject();
}

ConsoleMethod(SimObject, deleteObject, void, 2, 2, "obj.deleteObject()")
{
   object->deleteObject();
}

// Returns the id of the posted event, which cancel() and isEventPending() take. For
// obj.schedule(100, "fire", 5), argc is 5 and the event gets {"fire", "", "5"}.
ConsoleMethod(SimObject, schedule, S32, 4, 0,
              "obj.schedule(ms, method, args...) calls the method after ms of simulation time, "
              "unless the object is deleted first.")
{
   const S32 delay = dAtoi(argv[2]);
   // Event argv: method, object placeholder, args...
   std::vector<const char*> args;
   args.push_back(argv[3]);
   // Holds the place of the object argument, so that the script's own arguments start at index 2,
   // as they do in a direct method call.
   args.push_back("");
   for (S32 i = 4; i < argc; i++)
      args.push_back(argv[i]);
   // The last argument is true for a method call; the free function schedule passes false and has
   // no placeholder.
   SimConsoleEvent* ev = hwNew SimConsoleEvent(S32(args.size()), args.data(), true);
   // A negative delay is raised to 0 before the unsigned cast, which would otherwise turn it into
   // a time far ahead.
   return S32(Sim::postEvent(object, ev, Sim::getCurrentTime() + U32(delay < 0 ? 0 : delay)));
}

ConsoleMethod(SimObject, save, bool, 3, 4,
              "obj.save(fileName [, selectedOnly]) writes the object as script text.")
{
   // The argument count is tested first, so argv[3] is read just when the script passed it.
   return object->save(argv[2], argc == 4 && dAtob(argv[3]));
}

ConsoleMethod(SimObject, getFieldValue, const char*, 3, 3,
              "obj.getFieldValue(name) (\"name[i]\" for an array element)")
{
   std::string index;
   StringTableEntry name = splitFieldName(argv[2], index);
   // The index text lives in the local string, so its pointer is good for this call but not after
   // the method returns.
   return object->getDataField(name, index.empty() ? nullptr : index.c_str());
}

ConsoleMethod(SimObject, setFieldValue, bool, 4, 4,
              "obj.setFieldValue(name, value) (\"name[i]\" for an array element)")
{
   std::string index;
   StringTableEntry name = splitFieldName(argv[2], index);
   object->setDataField(name, index.empty() ? nullptr : index.c_str(), argv[3]);
   // The result is true whatever became of the value; it does not tell whether the field exists.
   return true;
}

ConsoleMethod(SimObject, dump, void, 2, 2, "obj.dump() lists fields and methods.")
{
   dumpObject(object);
}

// Rebuilds the argument list with the method name first and the object second, the reverse of how
// they arrive. obj.call("setName", "x") comes in as {"call", obj, "setName", "x"} and goes out as
// {"setName", obj, "x"}.
ConsoleMethod(SimObject, call, const char*, 3, 0, "obj.call(method, args...) calls a method by name.")
{
   std::vector<const char*> args;
   args.push_back(argv[2]);
   args.push_back(argv[1]);
   for (S32 i = 3; i < argc; i++)
      args.push_back(argv[i]);
   return Con::execute(object, S32(args.size()), args.data());
}

ConsoleMethod(SimObject, isMethod, bool, 3, 3, "obj.isMethod(name)")
{
   return Con::isMethod(object, argv[2]);
}

//------------------------------------------------------------------------------------------
// SimSet

ConsoleMethod(SimSet, add, void, 3, 0, "set.add(obj, ...)")
{
   // argv[0] is the method name and argv[1] the set itself, so the objects start at 2. One that is
   // not found is reported and the loop goes on with the rest.
   for (S32 i = 2; i < argc; i++)
      if (SimObject* obj = findMember("SimSet", "add", argv[i]))
         object->addObject(obj);
}

ConsoleMethod(SimSet, remove, void, 3, 0, "set.remove(obj, ...): a non-member is left alone.")
{
   for (S32 i = 2; i < argc; i++)
      if (SimObject* obj = Sim::findObject(argv[i]))
         object->removeObject(obj);
}

ConsoleMethod(SimSet, clear, void, 2, 2, "set.clear() removes every member.")
{
   object->clear();
}

ConsoleMethod(SimSet, getCount, S32, 2, 2, "set.getCount()")
{
   return S32(object->size());
}

ConsoleMethod(SimSet, getObject, S32, 3, 3, "set.getObject(index): the member's id, or -1")
{
   const S32 i = dAtoi(argv[2]);
   // The sign is tested before the cast to U32. With three members, 0 to 2 pass, while 3 and -1
   // are reported and give -1.
   if (i < 0 || U32(i) >= object->size()) {
      Con::errorf("SimSet::getObject: index %d is out of range (%u members).", i, object->size());
      return -1;
   }
   return S32(object->at(U32(i))->getId());
}

ConsoleMethod(SimSet, isMember, bool, 3, 3, "set.isMember(obj)")
{
   SimObject* obj = Sim::findObject(argv[2]);
   // The null test comes first, so an unknown object is simply not a member.
   return obj && object->isMember(obj);
}

ConsoleMethod(SimSet, listObjects, void, 2, 2, "set.listObjects() prints the members.")
{
   for (SimObject* obj : *object)
      Con::printf("   %u,\"%s\": %s", obj->getId(), obj->getName() ? obj->getName() : "",
                  obj->getClassName());
}

ConsoleMethod(SimSet, bringToFront, void, 3, 3, "set.bringToFront(obj)")
{
   // An unknown object is ignored without a message, here and in pushToBack.
   if (SimObject* obj = Sim::findObject(argv[2]))
      object->bringObjectToFront(obj);
}

ConsoleMethod(SimSet, pushToBack, void, 3, 3, "set.pushToBack(obj)")
{
   if (SimObject* obj = Sim::findObject(argv[2]))
      object->pushObjectToBack(obj);
}
