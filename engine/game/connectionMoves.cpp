/*
 * Feeds moves from the game connections to the server and client process lists, through one source
 * object per side. For each tick a source first lets its side's connections begin the tick, then
 * answers per object with the move of the connection that controls it.
 */
#include "engine/game/connectionMoves.h"

#include <vector>

#include "engine/game/demoGame.h"
#include "engine/game/gameBase.h"
#include "engine/game/processList.h"
#include "engine/net/gameConnection.h"

namespace {

// Hands each tick's move to the control objects of one side.
class ConnectionMoveSource final : public ProcessListMoveSource
{
public:
   explicit ConnectionMoveSource(bool server) : mServer(server) {}

   void beginTick(ProcessList&) override
   {
      // Walks a copy, so a change to the connection list during beginTick cannot upset the
      // iteration.
      for (NetConnection* conn : std::vector<NetConnection*>(NetConnection::getConnectionList()))
         if (GameConnection* gc = dynamic_cast<GameConnection*>(conn))
            if (gc->isEstablished() && gc->isConnectionToServer() != mServer)
               gc->beginTick(mServer);
   }

   // Asked for every object of every tick: no copies, no allocation.
   const Move* getMove(ProcessList&, GameBase* obj) override
   {
      if (!obj)
         return nullptr;
      // The server side takes connections that do not lead to a server, the client side those that
      // do. The first move found wins.
      for (NetConnection* conn : NetConnection::getConnectionList())
         if (conn->isEstablished() && conn->isConnectionToServer() != mServer)
            if (GameConnection* gc = dynamic_cast<GameConnection*>(conn))
               if (const Move* move = gc->getTickMove(obj))
                  return move;
      return nullptr;
   }

private:
   bool mServer;
};

ConnectionMoveSource gServerMoves(true);
ConnectionMoveSource gClientMoves(false);

} // namespace

void installConnectionMoves()
{
   gServerProcessList.setMoveSource(&gServerMoves);
   gClientProcessList.setMoveSource(&gClientMoves);
   Game::setNetworkSteps(&NetConnection::serverStep, &NetConnection::clientStep);
}
