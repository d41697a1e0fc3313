// The game object list's console methods.

#include <cstdio>

#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_igodcamera.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

using KVG::KVGameObjList;

ConsoleMethod(KVGameObjList, getSize, S32, 2, 2, "list.getSize() gives the number of ids.")
{
   // Counts ids, including those whose objects are gone.
   return S32(object->GetSize());
}

ConsoleMethod(KVGameObjList, getID, S32, 3, 3,
              "list.getID(index) gives the id at the index, 0 when out of range.")
{
   // A negative index reads as a huge one: out of range.
   S32 id = 0;
   return object->GetIdAt(U32(dAtoi(argv[2])), id) ? id : 0;
}

ConsoleMethod(KVGameObjList, contains, bool, 3, 3, "list.contains(id) tells whether the id is listed.")
{
   // The argument is read as a number; an object's name is not looked up.
   return object->ContainsId(dAtoi(argv[2]));
}

ConsoleMethod(KVGameObjList, equals, bool, 3, 3,
              "list.equals(list) tells whether the other list holds the same ids, in any order.")
{
   SimObject* found = Sim::findObject(argv[2]);
   // The list equals itself, which needs no comparison of ids.
   if (found == object)
      return true;
   // Null both when nothing was found and when the object is not a list; either way the answer is
   // false.
   const KVGameObjList* other = dynamic_cast<const KVGameObjList*>(found);
   if (!other || other->GetSize() != object->GetSize())
      return false;
   for (S32 id : object->GetIds())
      if (!other->ContainsId(id))
         return false;
   return true;
}

ConsoleMethod(KVGameObjList, getCenter, const char*, 2, 3,
              "list.getCenter([camera]) gives the listed objects' centre, or with a god camera the "
              "point it should look at; \"\" when there is none.")
{
   Point3F point(0.0f, 0.0f, 0.0f);
   if (argc == 3) {
      SimObject* camera = Sim::findObject(argv[2]);
      // An argument that is not a god camera ends in "" and does not fall back to the plain
      // centre.
      const KVG::IGodCamera* god = camera ? KVG::ICameraServices::Get().GetGodCamera(camera) : nullptr;
      if (!god)
         return "";
      point = object->GetDensestPoint(*god);
   } else
      point = object->GetCenter();
   // Both queries answer with the zero point when they have no result, so it is turned into the
   // empty string here.
   if (point.x == 0.0f && point.y == 0.0f && point.z == 0.0f)
      return "";
   // Three %g numbers take at most 12 characters each, so with two spaces and the terminator 39 of
   // the 96 bytes are enough.
   char* buffer = Con::getReturnBuffer(96);
   std::snprintf(buffer, 96, "%g %g %g", point.x, point.y, point.z);
   return buffer;
}

ConsoleMethod(KVGameObjList, clear, void, 2, 2, "list.clear() removes every id.")
{
   object->Clear();
}

ConsoleMethod(KVGameObjList, addObject, void, 3, 3,
              "list.addObject(object) adds the game object once; other objects are ignored.")
{
   // Id 0 means no game object was found, so it is never added.
   if (const S32 id = KVGameObjList::FindGameObjectId(argv[2]))
      object->AddId(id);
}

ConsoleMethod(KVGameObjList, removeObject, void, 3, 3, "list.removeObject(id) removes the id.")
{
   // No lookup is made, so the id of a deleted object can still be removed.
   object->RemoveId(dAtoi(argv[2]));
}

ConsoleMethod(KVGameObjList, replaceObject, bool, 4, 4,
              "list.replaceObject(index, object) puts the game object's id at the index.")
{
   const S32 id = KVGameObjList::FindGameObjectId(argv[3]);
   // The object is checked first, so a failed lookup leaves the list unchanged. A negative index
   // becomes a huge unsigned one and is refused. In the list 5, 6, putting object 5 at index 1
   // gives 5, 5.
   return id != 0 && object->ReplaceIdAt(U32(dAtoi(argv[2])), id);
}
