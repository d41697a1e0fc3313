#pragma once
// Object messages: a game message with an ordered list of game objects (selected, created,
// destroyed, employed, moved ...). The message owns the list, a registered KVGameObjList, so
// that a script callback receives one list id and reads the objects from it. The list holds
// ids, each at most once; what it holds and in which order is the builder's business.
//
// On the wire: int32 count, then each object as its ghost index (-1 for one that is gone or
// not ghosted yet). The receiver keeps, in order, the ones that resolve to game objects.

#include <vector>

#include "Game/Message/ms_msg.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/net/netStringTable.h"
#include "engine/sim/simObjectPtr.h"

namespace KVG {

class KVGameObj;

class KVGameObjMsg : public KVMsg
{
public:
   typedef KVMsg Parent;

   explicit KVGameObjMsg(S32 messageType);
   ~KVGameObjMsg() override;

   // Null when the list could not be made or a script has deleted it.
   KVGameObjList* GetObjectList() const { return list.getObject(); }
   // Null when out of range or no longer a game object.
   KVGameObj* GetObjectAt(U32 index) const;
   U32 GetObjectCount() const;
   // Before the index (at the end past it), unless the list holds the id already.
   void InsertObjectId(S32 id, U32 index);
   void SetFirstObject(KVGameObj* object);
   void AddObjectId(S32 id);
   void AddObjectIds(const KVGameObjList* other);
   // The ids become those of the other list; nothing for null.
   void CopyObjects(const KVGameObjList* other);

   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;
   // The list's id.
   void AppendArgs(CharStream& text) override;

private:
   SimObjectPtr<KVGameObjList> list;
};

class KVGameObjSelectMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjSelectMsg);
   KVGameObjSelectMsg();
};

class KVGameObjUnselectMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjUnselectMsg);
   KVGameObjUnselectMsg();
};

class KVGameObjCreateMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjCreateMsg);
   KVGameObjCreateMsg();
};

class KVGameObjEmployMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjEmployMsg);
   KVGameObjEmployMsg();
};

class KVGameObjMoveMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjMoveMsg);
   KVGameObjMoveMsg();
};

class KVGameObjDestroyMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjDestroyMsg);
   KVGameObjDestroyMsg();
};

class KVGameObjQuitMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjQuitMsg);
   KVGameObjQuitMsg();
};

// A pickup (type 12) or a quick job (13). The type is not on the wire: an arriving one is a
// quick job.
class KVGameObjPropActionMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjPropActionMsg);
   explicit KVGameObjPropActionMsg(bool pickup = false);
};

class KVGameObjRepairMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjRepairMsg);
   KVGameObjRepairMsg();
};

class KVGameObjReformMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjReformMsg);
   KVGameObjReformMsg();
};

// The object whose team changed comes first. The two teams stay on the side that raised the
// message: one that crossed the connection has both 0.
class KVGameObjTeamChangeMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjTeamChangeMsg);
   KVGameObjTeamChangeMsg();

   // The game object's team changed: the object first, its previous team and the one it has
   // now, sent at once on the local route. Nothing for null.
   static void Raise(KVGameObj* object, S32 previousTeam);

   S32 GetPreviousTeam() const { return previousTeam; }
   S32 GetNewTeam() const { return newTeam; }
   void SetPreviousTeam(S32 team) { previousTeam = team; }
   void SetNewTeam(S32 team) { newTeam = team; }

   // List id, previous team, new team.
   void AppendArgs(CharStream& text) override;

private:
   S32 previousTeam = 0;
   S32 newTeam = 0;
};

// The zones an object entered, each name held as a net string with one reference.
class KVGameObjZoneMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVGameObjZoneMsg);
   KVGameObjZoneMsg();
   ~KVGameObjZoneMsg() override;

   void AddZoneName(const char* name);
   U32 GetZoneCount() const { return U32(zoneNames.size()); }
   // "" out of range.
   const char* GetZoneName(U32 index) const;

   // After the list: a flag (any names), then int32 count and the names.
   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;
   // List id, the count, each name.
   void AppendArgs(CharStream& text) override;

private:
   void ReleaseNames();

   std::vector<NetStringHandle> zoneNames;
};

} // namespace KVG
