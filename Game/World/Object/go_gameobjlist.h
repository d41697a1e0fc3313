#pragma once
// KVG::KVGameObjList: the script-visible list of game objects. It holds object ids, not
// pointers, so a deleted object simply stops resolving. Order is insertion order; the add
// operations keep ids unique, ReplaceIdAt does not.

#include <vector>

#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"

namespace KVG {

class IGodCamera;
class KVGameObj;

class KVGameObjList : public SimObject
{
public:
   typedef SimObject Parent;

   KVGameObjList() = default;
   KVGameObjList(const KVGameObjList& other);
   KVGameObjList& operator=(const KVGameObjList& other);
   DECLARE_CONOBJECT(KVGameObjList);

   U32 GetSize() const { return U32(ids.size()); }
   bool IsEmpty() const { return ids.empty(); }
   // False when the index is out of range.
   bool GetIdAt(U32 index, S32& id) const;
   // The game object of the id at the index; false when out of range, when no object has
   // the id or when it is not a game object.
   bool GetObjectAt(U32 index, KVGameObj*& object) const;
   // The game object at a random index; false for an empty list or when it does not resolve.
   bool GetRandomObject(KVGameObj*& object) const;
   bool ContainsId(S32 id) const;
   // Appends the id unless present.
   void AddId(S32 id);
   // Inserts the id before the index (at the end past the end) unless present.
   void InsertIdAt(S32 id, U32 index);
   // The id at the index becomes id, duplicates allowed; false when out of range.
   bool ReplaceIdAt(U32 index, S32 id);
   // Removes the first occurrence.
   void RemoveId(S32 id);
   void Clear() { ids.clear(); }
   const std::vector<S32>& GetIds() const { return ids; }

   // The average position of the listed objects that resolve; (0, 0, 0) when none does.
   Point3F GetCenter() const;
   // The god camera's focus: the centre of the densest cluster of listed objects within a
   // window of 0.75 x the camera's ground view; (0, 0, 0) when there is none.
   Point3F GetDensestPoint(const IGodCamera& camera) const;

   // The rule behind GetDensestPoint, over positions in list order: each position counts
   // itself and every other one within the window (|dx| <= 0.75 x the corners' width,
   // |dy| <= 0.75 x their height); the largest counts win, each giving the mean of its
   // window; among several the one nearest the eye, the first of equal ones.
   static Point3F DensestPointOf(const std::vector<Point3F>& positions, F32 x1, F32 y1, F32 x2, F32 y2,
                                 const Point3F& eye);

   // The game object with the id, or null.
   static KVGameObj* ResolveGameObject(S32 id);
   // The game object named, numbered or found by path, or null.
   static KVGameObj* FindGameObject(const char* nameOrId);
   // Its id, 0 when it is not a game object.
   static S32 FindGameObjectId(const char* nameOrId);

private:
   std::vector<S32> ids;
};

} // namespace KVG
