#pragma once
// A command request from the player (acting objects, a command and its target) and the
// answer to it.

#include <optional>

#include "Game/Message/ms_gameobjmsg.h"
#include "engine/core/mPoint.h"
#include "engine/net/netConnection.h"

namespace KVG {

class KVRequestCmdMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVRequestCmdMsg);
   KVRequestCmdMsg();

   enum TargetKind : S32
   {
      kTargetNone = 0,
      kTargetObject = 1,
      kTargetPoint = 2,
   };
   // The command id travels in 4 bits.
   static constexpr S32 kMaxCommandId = 15;

   S32 GetCommand() const { return command; }
   void SetCommand(S32 id) { command = id; }
   S32 GetTargetKind() const { return targetKind; }
   // Drops a held point; null clears the target.
   void SetTargetObject(SimObject* object);
   // Copies the point; null clears the target.
   void SetTargetPoint(const Point3F* point);
   // Null unless the target is an object that still exists.
   SimObject* GetTargetObject() const;
   S32 GetTargetObjectId() const { return targetKind == kTargetObject ? targetId : 0; }
   // Null unless the target is a point that is held.
   const Point3F* GetTargetPoint() const;
   bool WantsResponse() const { return respond; }
   void SetRespond(bool value) { respond = value; }
   NetConnection* GetConnection() const { return connection.getObject(); }
   void SetConnection(NetConnection* conn) { connection.reset(conn); }

   // After the list: uint(4) command, uint(2) kind, the target, flag respond.
   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;
   // The arrival of the base, then the connection it came on is kept.
   void process(NetConnection* conn) override;

private:
   S32 command = 0;
   S32 targetKind = kTargetNone;
   S32 targetId = 0;
   std::optional<Point3F> targetPoint;
   bool respond = false;
   SimObjectPtr<NetConnection> connection;
};

class KVCmdResponseMsg : public KVMsg
{
public:
   typedef KVMsg Parent;
   DECLARE_CONOBJECT(KVCmdResponseMsg);
   KVCmdResponseMsg();

   bool IsSuccess() const { return success; }
   void SetSuccess(bool value) { success = value; }

   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;

private:
   bool success = false;
};

} // namespace KVG
