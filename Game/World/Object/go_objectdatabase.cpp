// The object database: filing game objects by side and kind, the per-frame move steps, the
// cells reserved under the client's characters, and the building match queries.

#include "Game/World/Object/go_objectdatabase.h"

#include <unordered_set>
#include <vector>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/stringTable.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

namespace {

// The process's database.
KVObjectDatabase gObjectDatabase;

// The order in which Build makes the lists.
constexpr KVObjectDatabase::ListKind kBuildOrder[] = {
   KVObjectDatabase::ServerBuildings, KVObjectDatabase::ClientBuildings,  KVObjectDatabase::ServerProps,
   KVObjectDatabase::ClientProps,     KVObjectDatabase::ServerCharacters, KVObjectDatabase::ClientCharacters,
   KVObjectDatabase::ServerOther,     KVObjectDatabase::ClientOther,
};

// The kind of an object by its components: building, character, prop, else other (0..3).
S32 KindOf(SimObjectId id)
{
   // The tests run in a fixed order, so an object with both a building and a prop component counts
   // as a building. The answers are offsets into each half of ListKind, so the two orders have to
   // stay the same. Without an object manager every object counts as other.
   ObjectMan* manager = ObjectMan::GetInstance();
   if (!manager)
      return 3;
   if (manager->HasInterface(id, IID_BUILDING))
      return 0;
   if (manager->HasInterface(id, IID_CHARACTER))
      return 1;
   if (manager->HasInterface(id, IID_PROP))
      return 2;
   return 3;
}

} // namespace

KVObjectDatabase::KVObjectDatabase() = default;

KVObjectDatabase::~KVObjectDatabase() = default;

void KVObjectDatabase::Build()
{
   // Slots that still hold a list are skipped, so a second call only fills the gaps. A list that
   // fails to register is deleted at once and its slot stays empty, which GetList reports as null.
   for (const ListKind kind : kBuildOrder) {
      if (lists[kind].getObject())
         continue;
      KVGameObjList* list = new KVGameObjList;
      if (!list->registerObject()) {
         delete list;
         continue;
      }
      lists[kind] = list;
   }
}

void KVObjectDatabase::Clear()
{
   // Each slot is emptied before its list is deleted, so code run by the deletion no longer finds
   // the list here. The isDeleted test keeps a list from being deleted twice.
   for (SimObjectPtr<KVGameObjList>& list : lists) {
      KVGameObjList* l = list.getObject();
      list = nullptr;
      if (l && !l->isDeleted())
         l->deleteObject();
   }
   selectedGroup = nullptr;
}

KVGameObjList* KVObjectDatabase::GetList(ListKind kind) const
{
   return kind >= 0 && kind < ListCount ? lists[kind].getObject() : nullptr;
}

KVGameObjList* KVObjectDatabase::GetSelectedGroup() const
{
   return selectedGroup.getObject();
}

void KVObjectDatabase::SetSelectedGroup(KVGameObjList* list)
{
   // Only a reference is kept, and null clears the selection.
   selectedGroup = list;
}

//------------------------------------------------------------------------------------------
// Filing

bool KVObjectDatabase::FileObject(U32 objectId)
{
   KVGameObj* object = GameObjectFromId(objectId);
   if (!object)
      return false;
   const S32 kind = KindOf(objectId);
   // Each side takes four consecutive ListKind values in the same kind order, so side base plus
   // kind gives the slot: a ghost prop is 4 + 2 = 6, ClientProps.
   KVGameObjList* list = GetList(ListKind((object->isGhost() ? ClientBuildings : ServerBuildings) + kind));
   if (!list)
      return false;
   // The result is true only for an id newly added to a building, character or prop list; an
   // object of the other kind is added too, but the answer is false.
   if (kind == 3) {
      list->AddId(S32(objectId));
      return false;
   }
   if (list->ContainsId(S32(objectId)))
      return false;
   list->AddId(S32(objectId));
   return true;
}

bool KVObjectDatabase::UnfileObject(U32 objectId)
{
   // The id must still resolve to a game object, or the lists stay untouched. All eight lists are
   // searched, because an object whose kind changed can be in more than one.
   if (!GameObjectFromId(objectId))
      return false;
   for (SimObjectPtr<KVGameObjList>& list : lists)
      if (KVGameObjList* l = list.getObject())
         l->RemoveId(S32(objectId));
   return true;
}

//------------------------------------------------------------------------------------------
// The frame

void KVObjectDatabase::Update(F32 seconds)
{
   static constexpr ListKind kMoveOrder[] = {ServerBuildings, ServerCharacters, ServerProps, ServerOther,
                                             ClientBuildings, ClientCharacters, ClientProps, ClientOther};
   // An object filed in two lists moves once.
   std::unordered_set<S32> moved;
   // Each list is copied only when its turn comes, so a new object that a step files into a later
   // list still moves this frame, while one added only to the current list waits for the next.
   for (const ListKind kind : kMoveOrder) {
      const KVGameObjList* list = GetList(kind);
      if (!list)
         continue;
      // A copy: a step may delete objects or refile them.
      const std::vector<S32> ids = list->GetIds();
      for (const S32 id : ids) {
         if (!moved.insert(id).second)
            continue;
         if (KVGameObj* object = GameObjectFromId(SimObjectId(id)))
            object->MoveStep(seconds);
      }
   }
}

void KVObjectDatabase::PostUpdate()
{
   const KVGameObjList* characters = GetList(ClientCharacters);
   if (!characters || !hw2terr::FindTerrainBlock())
      return;
   // Cleared only after both checks, so a frame without the character list or the terrain keeps
   // the previous cells.
   reservedCells.clear();
   for (const S32 id : characters->GetIds())
      if (const KVGameObj* object = GameObjectFromId(SimObjectId(id))) {
         const Point3F p = object->getPosition();
         reservedCells.push_back(hw2terr::WorldToFootprintCell(p.x, p.y));
      }
}

bool KVObjectDatabase::IsCellReserved(S32 x, S32 y) const
{
   return reservedCells.contains(Point2I(x, y));
}

//------------------------------------------------------------------------------------------
// Matches

U32 KVObjectDatabase::TypeHashOf(const char* typeName)
{
   // Null and the empty name both give 0, which Match takes as any type.
   return typeName && *typeName ? _StringTable::hashString(typeName) : 0;
}

void KVObjectDatabase::Match(const KVGameObjList& source, KVGameObjList& out, S32 team, S32 state,
                             U32 typeHash)
{
   // A copy: the out list may be the source.
   const std::vector<S32> ids = source.GetIds();
   // This has to follow the copy: when out is the source, clearing first would leave nothing to
   // match.
   out.Clear();
   ObjectMan* manager = ObjectMan::GetInstance();
   if (!manager)
      return;
   IGameObjServices& services = IGameObjServices::Get();
   for (const S32 id : ids) {
      const KVGameObj* object = GameObjectFromId(SimObjectId(id));
      // A type hash of 0 skips the type test, but the team has no such wildcard and must be equal.
      if (!object || (typeHash && object->GetTypeHash() != typeHash) || object->GetTeam() != team)
         continue;
      IComponent* building = manager->FindInterface(SimObjectId(id), IID_BUILDING);
      S32 buildingState = 0;
      // The state counts only when the services could read it; otherwise the initial 0 would pass
      // as a match for state 0.
      if (building && services.GetBuildingState(building, buildingState) && buildingState == state)
         out.AddId(id);
   }
}

void KVObjectDatabase::MatchServerBuildings(KVGameObjList& out, S32 team, S32 state,
                                            const char* typeName) const
{
   if (const KVGameObjList* source = GetList(ServerBuildings))
      Match(*source, out, team, state, TypeHashOf(typeName));
   else
      out.Clear();
}

void KVObjectDatabase::MatchClientBuildings(KVGameObjList& out, S32 team, S32 state,
                                            const char* typeName) const
{
   if (const KVGameObjList* source = GetList(ClientBuildings))
      Match(*source, out, team, state, TypeHashOf(typeName));
   else
      out.Clear();
}

S32 KVObjectDatabase::CountServerMatches(const char* typeName, S32 team, S32 state) const
{
   // A temporary list takes the matches and goes away on return, so counting leaves the kind lists
   // unchanged.
   KVGameObjList matches;
   MatchServerBuildings(matches, team, state, typeName);
   return S32(matches.GetSize());
}

//------------------------------------------------------------------------------------------
// Effects

void KVObjectDatabase::LoadDefaultEffects()
{
   static constexpr ListKind kServerLists[] = {ServerBuildings, ServerCharacters, ServerProps, ServerOther};
   // An object filed in two lists gets its effects and lights once.
   std::unordered_set<S32> done;
   // The set lives for this call only, so a second call runs CreateEffectsAndLights on the same
   // objects again.
   for (const ListKind kind : kServerLists) {
      const KVGameObjList* list = GetList(kind);
      if (!list)
         continue;
      const std::vector<S32> ids = list->GetIds();
      for (const S32 id : ids)
         if (done.insert(id).second)
            if (KVGameObj* object = GameObjectFromId(SimObjectId(id)))
               object->CreateEffectsAndLights();
   }
}

} // namespace KVG
