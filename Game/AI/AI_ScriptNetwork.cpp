// The script functions that turn a server object into its ghost index on the local client's
// connection, and a ghost index into the client's object.

#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"

ConsoleFunction(kvgGetGhostIndex, S32, 2, 2,
                "kvgGetGhostIndex(object) is the object's ghost index on the connection to the local client "
                "(-1 without the connection, or for an object that is not ghosted).")
{
   const NetConnection* const connection = GameConnection::getLocalGhostingConnection();
   NetObject* const object = dynamic_cast<NetObject*>(Sim::findObject(argv[1]));
   return connection && object ? connection->getGhostIndex(object) : -1;
}

ConsoleFunction(kvgResolveGhost, S32, 2, 2,
                "kvgResolveGhost(index) is the id of the object the client knows under that ghost index (0).")
{
   const NetConnection* const connection = GameConnection::getServerGameConnection();
   const S32 index = dAtoi(argv[1]);
   if (!connection || index < 0 || index >= NetConnection::MaxGhostCount)
      return 0;
   const NetObject* const ghost = connection->resolveGhost(index);
   return ghost ? S32(ghost->getId()) : 0;
}
