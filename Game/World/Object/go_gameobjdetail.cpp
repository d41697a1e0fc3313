// The detail level shared by every object, and the spot a new character is put on.

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "engine/core/mMath.h"
#include "engine/core/random.h"

namespace KVG {

namespace {

constexpr KVObjectDatabase::ListKind kServerLists[] = {
   KVObjectDatabase::ServerBuildings, KVObjectDatabase::ServerCharacters, KVObjectDatabase::ServerProps,
   KVObjectDatabase::ServerOther};

template <typename Fn> void ForEachServerObject(Fn&& fn)
{
   const KVObjectDatabase* database = KVObjectDatabase::GetInstance();
   if (!database)
      return;
   for (KVObjectDatabase::ListKind kind : kServerLists) {
      const KVGameObjList* list = database->GetList(kind);
      if (!list)
         continue;
      // A copy: refreshing effects may touch the lists.
      const std::vector<S32> ids = list->GetIds();
      for (S32 id : ids)
         if (KVGameObj* object = GameObjectFromId(SimObjectId(id)))
            fn(*object);
   }
}

} // namespace

void KVGameObj::ChangeDetailLevel(S32 level)
{
   level = mClamp(level, 0, 2);
   const S32 current = detailLevel;
   if (level == current)
      return;
   ForEachServerObject([&](KVGameObj& object) {
      const KVGameObjData* data = object.GetGameObjData();
      if (!data)
         return;
      const S32 d = data->detailLevel;
      if (current < d && level >= d)
         object.setShadowEnabled(true);
      else if (current >= d && level < d)
         object.setShadowEnabled(false);
   });
   detailLevel = level;
   ForEachServerObject([](KVGameObj& object) { object.RefreshEffectsForDetail(); });
}

Point2F KVGameObj::FindCharacterPlacement(Point2F at)
{
   const KVObjectDatabase* database = KVObjectDatabase::GetInstance();
   const KVGameObjList* characters =
      database ? database->GetList(KVObjectDatabase::ServerCharacters) : nullptr;
   if (!characters)
      return at;
   // Every move goes up or right by a unit, so the scan ends once the point has left the
   // crowd; the bound only guards against a list that keeps changing under it.
   for (U32 rounds = 0; rounds < 100000; rounds++) {
      bool crowded = false;
      for (S32 id : characters->GetIds()) {
         const KVGameObj* character = GameObjectFromId(SimObjectId(id));
         if (!character)
            continue;
         const Point3F p = character->getPosition();
         const F32 dx = p.x - at.x;
         const F32 dy = p.y - at.y;
         if (dx * dx + dy * dy < 4.0f) {
            crowded = true;
            break;
         }
      }
      if (!crowded)
         return at;
      if (gRandGen.randI(0, 1) == 0)
         at.y += 1.0f;
      else {
         at.x += 1.0f;
         if (gRandGen.randI(0, 1) == 1)
            at.y += 1.0f;
      }
   }
   return at;
}

} // namespace KVG
