#pragma once
// KVObjectDatabase: every game object sorted by side (server object or client ghost) and kind
// (building, character, prop, other) into script-visible game object lists; one move step per
// listed object each frame; the footprint cells under the client's characters, which the
// placement test refuses; and the building match queries.
//
// The process's database is a static instance that installs itself as the world tick's
// object database; one made later (in a test) takes over and gives the place back when it goes.
//
// An object whose kind changes is filed again in its new list and stays in its old one, since
// scripts read the lists; the update still moves each object once per frame.

#include "Game/Utilities/singleton.h"
#include "Game/World/ObjectSystem/os_iobjectdatabase.h"
#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"
#include "engine/sim/simObjectPtr.h"

namespace KVG {

class KVGameObjList;

class KVObjectDatabase : public Singleton<KVObjectDatabase, IObjectDatabase>
{
public:
   enum ListKind : S32
   {
      ServerBuildings = 0,
      ServerCharacters,
      ServerProps,
      ServerOther,
      ClientBuildings,
      ClientCharacters,
      ClientProps,
      ClientOther,
      ListCount,
   };

   KVObjectDatabase();
   ~KVObjectDatabase() override;

   // Creates and registers each kind list that does not exist yet.
   void Build();
   // Deletes the kind lists and lets go of the selected group.
   void Clear() override;

   bool FileObject(U32 objectId) override;
   bool UnfileObject(U32 objectId) override;

   // The move step of every listed object, at most once each.
   void Update(F32 seconds) override;
   // With the client character list and the terrain "Terrain": the reserved cells become the
   // footprint cells under the client characters. Otherwise they stay as they were.
   void PostUpdate() override;

   // Null while the list does not exist.
   KVGameObjList* GetList(ListKind kind) const;
   KVGameObjList* GetSelectedGroup() const;
   void SetSelectedGroup(KVGameObjList* list);

   const Vector<Point2I>& GetReservedCells() const { return reservedCells; }
   bool IsCellReserved(S32 x, S32 y) const override;

   // Empties out, then adds each object of the source of that type hash (0: any), that team,
   // and with a building component in that state.
   static void Match(const KVGameObjList& source, KVGameObjList& out, S32 team, S32 state, U32 typeHash);
   // Match over the server (or client) buildings by type name; "" matches every type.
   void MatchServerBuildings(KVGameObjList& out, S32 team, S32 state, const char* typeName) const;
   void MatchClientBuildings(KVGameObjList& out, S32 team, S32 state, const char* typeName) const;
   S32 CountServerMatches(const char* typeName, S32 team, S32 state) const;
   // The hash of a type (datablock) name as game objects carry it; 0 for "".
   static U32 TypeHashOf(const char* typeName);

   // Every object of the four server lists makes its datablock's effects and lights.
   void LoadDefaultEffects();

private:
   SimObjectPtr<KVGameObjList> lists[ListCount];
   SimObjectPtr<KVGameObjList> selectedGroup;
   Vector<Point2I> reservedCells;
};

} // namespace KVG
