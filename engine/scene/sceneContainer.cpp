/*
 * Keeps the scene objects of one side in a wrapping grid of bins and answers box, volume, mask and
 * ray queries from it. Each member has one Entry, which the object links to as its container data
 * and which the bins or the overflow list point at. A query first gathers entries that pass its
 * filter into a local list, then runs callbacks or object ray casts between beginQuery and
 * endQuery. Entries removed in that time are marked dead and freed when the outermost query ends.
 * Bins hold the world box as it was when last binned, so a moved object must go through checkBins.
 */
#include "engine/scene/sceneContainer.h"

#include <cmath>

#include "engine/core/memory.h"
#include "engine/scene/polyhedron.h"
#include "engine/scene/sceneObject.h"

Container gServerContainer;
Container gClientContainer;

// One member's bookkeeping. The bins and mEntries hold plain pointers to it, so it has to leave
// them before it is deleted.
struct Container::Entry
{
   SceneObject* object = nullptr;
   U32 index = 0;   // in mEntries
   U32 seenKey = 0; // last query that collected it
   bool binned = false;
   bool overflow = false;
   bool dead = false;
   S32 x0 = 0, x1 = -1, y0 = 0, y1 = -1; // bin cell range (unwrapped), when not overflow
};

namespace {

// Beyond this a coordinate is treated as unbounded (and the object goes to the overflow list).
constexpr F32 MaxBinnedCoordinate = 1.0e8f;

// Turns a coordinate span into its first and last cell. Floor, not truncation, keeps negative
// cells apart from cell 0: -10 to 40 gives cells -1 to 1.
bool cellRange(F32 lo, F32 hi, S32* first, S32* last)
{
   // The limit also keeps the casts below in range: 1e8 / 32 is about 3.1 million cells either
   // way, well within an S32.
   if (!std::isfinite(lo) || !std::isfinite(hi) || lo < -MaxBinnedCoordinate || hi > MaxBinnedCoordinate)
      return false;
   *first = (S32)std::floor(lo / Container::BinSize);
   *last = (S32)std::floor(hi / Container::BinSize);
   // At most 31 cells pass, so no two cells of one range wrap to the same bin and an entry is put
   // into a bin only once.
   return *last - *first + 1 < (S32)Container::BinCount;
}

// The remainder of a negative number is negative in C++, hence the second step: -1 becomes (-1 +
// 32) % 32 = 31, and 33 becomes 1.
U32 wrap(S32 cell)
{
   const S32 n = (S32)Container::BinCount;
   return (U32)(((cell % n) + n) % n);
}

} // namespace

Container::~Container()
{
   clear();
}

void Container::clear()
{
   // Both links are cleared before the entry goes, so an object that outlives the container finds
   // itself in none and its own later removal does nothing.
   for (Entry* entry : mEntries) {
      entry->object->setContainerData(nullptr);
      entry->object->setContainerInternal(nullptr);
      delete entry;
   }
   mEntries.clear();
   for (Vector<Entry*>& b : mBins)
      b.clear();
   mOverflow.clear();
   // These were taken out of mEntries when they were removed, so nothing is deleted twice.
   for (Entry* entry : mDeadEntries)
      delete entry;
   mDeadEntries.clear();
}

//------------------------------------------------------------------------------------------
// Membership

bool Container::contains(const SceneObject* obj) const
{
   return obj && obj->getContainer() == this && obj->getContainerData() != nullptr;
}

bool Container::isBinned(const SceneObject* obj) const
{
   return contains(obj) && static_cast<const Entry*>(obj->getContainerData())->binned;
}

void Container::addObject(SceneObject* obj)
{
   if (!obj)
      return;
   if (contains(obj)) {
      checkBins(obj);
      return;
   }
   // An object moves between containers only through removeFromScene; be safe anyway.
   if (obj->getContainer() && obj->getContainer() != this)
      obj->getContainer()->removeObject(obj);

   Entry* entry = hwNew Entry;
   entry->object = obj;
   // Read before the push, so it is the slot the entry lands in.
   entry->index = mEntries.size();
   mEntries.push_back(entry);
   obj->setContainerData(entry);
   obj->setContainerInternal(this);
   bin(entry);
}

void Container::removeObject(SceneObject* obj)
{
   if (!contains(obj))
      return;
   Entry* entry = static_cast<Entry*>(obj->getContainerData());
   unbin(entry);
   const U32 index = entry->index;
   // The last entry fills the gap and needs its new index. Removing slot 2 of 5 moves entry 4 into
   // slot 2; removing the last slot leaves index equal to the size and nothing to correct.
   mEntries.erase_fast(index);
   if (index < mEntries.size())
      mEntries[index]->index = index;
   obj->setContainerData(nullptr);
   obj->setContainerInternal(nullptr);
   // Lists gathered by a running query may still point here. They test dead before they touch
   // object, which is null from now on.
   entry->dead = true;
   entry->object = nullptr;
   if (mQueryDepth > 0)
      mDeadEntries.push_back(entry); // a running query may still hold it
   else
      delete entry;
}

void Container::checkBins(SceneObject* obj)
{
   if (!contains(obj))
      return;
   Entry* entry = static_cast<Entry*>(obj->getContainerData());
   unbin(entry);
   bin(entry);
}

// Expects an entry that is in no bin. An object of an unbinned type stays a member with binned
// false, which makes passes turn it down.
void Container::bin(Entry* entry)
{
   const SceneObject* obj = entry->object;
   if (obj->getType() & SceneObject::UnbinnedTypeMask)
      return;

   const Box3F& box = obj->getWorldBox();
   S32 x0, x1, y0, y1;
   // One axis that is too wide or unbounded is enough for the overflow list; a box 2000 units long
   // in x goes there however thin it is in y.
   if (!cellRange(box.minExtents.x, box.maxExtents.x, &x0, &x1) ||
       !cellRange(box.minExtents.y, box.maxExtents.y, &y0, &y1)) {
      entry->overflow = true;
      entry->binned = true;
      mOverflow.push_back(entry);
      return;
   }
   entry->overflow = false;
   entry->binned = true;
   entry->x0 = x0;
   entry->x1 = x1;
   entry->y0 = y0;
   entry->y1 = y1;
   for (S32 y = y0; y <= y1; y++)
      for (S32 x = x0; x <= x1; x++)
         mBins[wrap(y) * BinCount + wrap(x)].push_back(entry);
}

// Walks the cell range stored by bin, not the object's present world box, which has usually
// changed by the time checkBins calls this. Recomputing the range would leave stale pointers in
// the old bins.
void Container::unbin(Entry* entry)
{
   if (!entry->binned)
      return;
   if (entry->overflow) {
      mOverflow.remove(entry);
   } else {
      for (S32 y = entry->y0; y <= entry->y1; y++)
         for (S32 x = entry->x0; x <= entry->x1; x++)
            mBins[wrap(y) * BinCount + wrap(x)].remove(entry);
   }
   entry->binned = false;
   entry->overflow = false;
}

//------------------------------------------------------------------------------------------
// Collection

bool Container::passes(const Entry* entry, U32 mask, U32 filter) const
{
   // The binned test matters for the walks over mEntries, which also meet members that were never
   // binned.
   if (entry->dead || !entry->binned)
      return false;
   const SceneObject* obj = entry->object;
   const U32 type = obj->getType();
   // The type may have changed since binning without a checkBins.
   if ((type & mask) == 0 || (type & SceneObject::UnbinnedTypeMask))
      return false;
   if ((filter & NeedCollision) && !obj->isCollisionEnabled())
      return false;
   if ((filter & NeedVisible) && obj->isHidden())
      return false;
   return true;
}

void Container::collect(const Box3F& box, U32 mask, U32 filter, Vector<Entry*>& out)
{
   S32 x0, x1, y0, y1;
   if (!cellRange(box.minExtents.x, box.maxExtents.x, &x0, &x1) ||
       !cellRange(box.minExtents.y, box.maxExtents.y, &y0, &y1)) {
      // The box spans the whole grid: every binned object is a candidate.
      for (Entry* entry : mEntries)
         if (passes(entry, mask, filter) && entry->object->getWorldBox().isOverlapped(box))
            out.push_back(entry);
      return;
   }

   // An object that spans several cells is met once in each of them; the fresh key lets only the
   // first meeting count. Entries start at 0 and the first key is 1, so a new entry counts as
   // unseen.
   const U32 key = ++mQueryKey;
   auto consider = [&](Entry* entry) {
      if (entry->seenKey == key)
         return;
      entry->seenKey = key;
      // Sharing a bin does not mean being near: cells 0 and 32 wrap together, 1024 units apart,
      // and z is not in the grid at all. The world box test settles both.
      if (passes(entry, mask, filter) && entry->object->getWorldBox().isOverlapped(box))
         out.push_back(entry);
   };
   for (S32 y = y0; y <= y1; y++)
      for (S32 x = x0; x <= x1; x++)
         for (Entry* entry : mBins[wrap(y) * BinCount + wrap(x)])
            consider(entry);
   for (Entry* entry : mOverflow)
      consider(entry);
}

void Container::collectAll(U32 mask, U32 filter, Vector<Entry*>& out)
{
   for (Entry* entry : mEntries)
      if (passes(entry, mask, filter))
         out.push_back(entry);
}

// The open query keeps removed entries allocated, so a callback may remove any object. The dead
// flag is read just before each call because an earlier callback may have removed a later entry.
void Container::report(const Vector<Entry*>& found, FindCallback callback, void* key)
{
   if (!callback)
      return;
   beginQuery();
   for (Entry* entry : found)
      if (!entry->dead)
         callback(entry->object, key);
   endQuery();
}

void Container::endQuery()
{
   // With nested queries only the outermost one frees the dead entries, since the outer lists may
   // still hold them.
   if (--mQueryDepth == 0) {
      for (Entry* entry : mDeadEntries)
         delete entry;
      mDeadEntries.clear();
   }
}

//------------------------------------------------------------------------------------------
// Queries

void Container::findObjects(const Box3F& box, U32 mask, FindCallback callback, void* key)
{
   Vector<Entry*> found;
   collect(box, mask, NeedCollision, found);
   report(found, callback, key);
}

void Container::findObjects(const Polyhedron& volume, U32 mask, FindCallback callback, void* key)
{
   // Planes give no cell range, so each member that passes the filter is tested. The test is
   // conservative and may report a box that lies just outside a corner of the volume.
   Vector<Entry*> all;
   collectAll(mask, NeedCollision, all);
   Vector<Entry*> found;
   for (Entry* entry : all)
      if (volume.overlapsBox(entry->object->getWorldBox()))
         found.push_back(entry);
   report(found, callback, key);
}

void Container::findObjects(U32 mask, FindCallback callback, void* key)
{
   Vector<Entry*> found;
   collectAll(mask, NeedCollision, found);
   report(found, callback, key);
}

// Appends to out without clearing it. No callback runs, so no query has to be opened.
void Container::findObjectList(const Box3F& box, U32 mask, Vector<SceneObject*>* out)
{
   Vector<Entry*> found;
   collect(box, mask, NeedCollision, found);
   for (Entry* entry : found)
      out->push_back(entry->object);
}

void Container::findObjectList(U32 mask, Vector<SceneObject*>* out)
{
   Vector<Entry*> found;
   collectAll(mask, NeedCollision, found);
   for (Entry* entry : found)
      out->push_back(entry->object);
}

void Container::findRenderObjects(const Box3F& box, U32 mask, FindCallback callback, void* key)
{
   Vector<Entry*> found;
   collect(box, mask, NeedVisible, found);
   report(found, callback, key);
}

//------------------------------------------------------------------------------------------
// Ray cast

bool Container::castRay(const Point3F& start, const Point3F& end, U32 mask, RayInfo* info)
{
   if (!info)
      return false;
   Box3F span(start, start);
   span.extend(end);
   // A sum is finite only when all its terms are, so one test covers the six coordinates.
   if (!std::isfinite(span.minExtents.x + span.minExtents.y + span.minExtents.z + span.maxExtents.x +
                      span.maxExtents.y + span.maxExtents.z))
      return false;

   Vector<Entry*> candidates;
   collect(span, mask, NeedCollision | NeedVisible, candidates);

   beginQuery();
   bool hit = false;
   F32 bestT = 2.0f;
   for (Entry* entry : candidates) {
      // The castRay of an earlier candidate may have removed this one.
      if (entry->dead)
         continue;
      SceneObject* obj = entry->object;
      // Once something is hit, a box that the segment reaches only beyond that hit cannot improve
      // on it and is skipped.
      if (!obj->getWorldBox().overlapsSegment(start, end, hit ? bestT : 1.0f))
         continue;

      const Point3F& scale = obj->getScale();
      if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
         continue; // a flat object has no inside to hit
      Point3F objStart, objEnd;
      obj->getWorldToObj().mulP(start, &objStart);
      obj->getWorldToObj().mulP(end, &objEnd);
      // The mapping is affine, so t means the same in both spaces. With scale 2, a segment from 0
      // to 10 becomes 0 to 5, and t = 0.5 is 5 in the world and 2.5 in the object. That is why the
      // world point can be interpolated from start and end below.
      objStart.set(objStart.x / scale.x, objStart.y / scale.y, objStart.z / scale.z);
      objEnd.set(objEnd.x / scale.x, objEnd.y / scale.y, objEnd.z / scale.z);

      RayInfo ri;
      if (!obj->castRay(objStart, objEnd, &ri))
         continue;
      // The negated comparisons also reject a NaN t. On equal t the earlier candidate stays.
      if (!(ri.t >= 0.0f && ri.t <= 1.0f) || (hit && !(ri.t < bestT)))
         continue;

      // Normals take the inverse scale, then the rotation.
      Point3F n(ri.normal.x / scale.x, ri.normal.y / scale.y, ri.normal.z / scale.z);
      // With scale (2, 1, 1) a normal (0.7, 0.7, 0) has become (0.35, 0.7, 0), leaning away from
      // the stretched axis. Its length is no longer 1, hence the normalizing after the rotation.
      obj->getTransform().mulV(n);
      n.normalizeSafe();

      *info = ri;
      info->normal = n;
      info->object = obj;
      info->point.interpolate(start, end, ri.t);
      bestT = ri.t;
      hit = true;
   }
   endQuery();
   return hit;
}
