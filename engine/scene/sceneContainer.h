#pragma once
// Containers: the scene objects of one side (gServerContainer, gClientContainer), kept in a
// uniform grid of bins over x and y, for ray casts and queries by type mask.
//
// - Objects of type SceneObject::UnbinnedTypeMask (0x4000000) are never binned, so no query
//   or ray ever finds them.
// - The grid wraps: bin (i, j) holds every object whose world box touches a cell
//   (i + k * BinCount, j + l * BinCount). Objects wider than the whole grid (the terrain)
//   sit in an overflow list that every query visits.
// - Queries collect their candidates before any callback runs, so a callback may query again
//   or delete objects; an object removed meanwhile is not reported.

#include "engine/core/mBox.h"
#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"

class Polyhedron;
class SceneObject;
struct RayInfo;

class Container
{
public:
   enum : U32
   {
      BinCount = 32, // per axis
   };
   static constexpr F32 BinSize = 32.0f; // world units per bin

   typedef void (*FindCallback)(SceneObject* obj, void* key);

   Container() = default;
   ~Container();
   Container(const Container&) = delete;
   Container& operator=(const Container&) = delete;

   //--- membership (SceneObject::addToScene / removeFromScene / resetWorldBox)
   // Adding an object already in this container only refreshes its bins.
   void addObject(SceneObject* obj);
   // A no-op for an object that is not in this container.
   void removeObject(SceneObject* obj);
   // After the object's world box (or type mask) changed.
   void checkBins(SceneObject* obj);

   bool contains(const SceneObject* obj) const;
   // Whether a query can find it (in the container and binned).
   bool isBinned(const SceneObject* obj) const;
   U32 getObjectCount() const { return mEntries.size(); }

   //--- ray cast: the nearest hit among binned objects whose type meets mask, whose collision
   // is enabled and which are not hidden. Each candidate's castRay receives the segment in its
   // object space (worldToObj, then the scale divided out) and answers t and an object-space
   // normal; the container fills in the world point start + t (end - start), the world
   // normal (unit length) and the object.
   bool castRay(const Point3F& start, const Point3F& end, U32 mask, RayInfo* info);

   //--- queries of objects whose type meets mask and whose collision is enabled
   // World box overlaps the box (boxes are closed).
   void findObjects(const Box3F& box, U32 mask, FindCallback callback, void* key);
   // World box not wholly in front of any of the volume's planes.
   void findObjects(const Polyhedron& volume, U32 mask, FindCallback callback, void* key);
   // Every object of the mask.
   void findObjects(U32 mask, FindCallback callback, void* key);
   void findObjectList(const Box3F& box, U32 mask, Vector<SceneObject*>* out);
   void findObjectList(U32 mask, Vector<SceneObject*>* out);

   //--- for drawing: like the box query, but collision does not matter and hidden objects
   // are left out.
   void findRenderObjects(const Box3F& box, U32 mask, FindCallback callback, void* key);

   // Forgets every object (their container links are cleared).
   void clear();

   struct Entry;

private:
   enum Filter : U32
   {
      NeedCollision = 1u << 0,
      NeedVisible = 1u << 1,
   };

   void bin(Entry* entry);
   void unbin(Entry* entry);
   void collect(const Box3F& box, U32 mask, U32 filter, Vector<Entry*>& out);
   void collectAll(U32 mask, U32 filter, Vector<Entry*>& out);
   bool passes(const Entry* entry, U32 mask, U32 filter) const;
   void report(const Vector<Entry*>& found, FindCallback callback, void* key);
   void beginQuery() { mQueryDepth++; }
   void endQuery();

   Vector<Entry*> mEntries; // every member, binned or not
   Vector<Entry*> mBins[BinCount * BinCount];
   Vector<Entry*> mOverflow;
   Vector<Entry*> mDeadEntries; // removed while a query was running
   U32 mQueryKey = 0;
   U32 mQueryDepth = 0;
};

extern Container gServerContainer;
extern Container gClientContainer;
