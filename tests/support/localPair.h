#pragma once
// The game's local connection pair in tests: a client connection registered as
// "ServerConnection", connected locally, its server end ghosting to it, and the frame's network
// steps that carry the packets.

#include <gtest/gtest.h>

#include "engine/core/types.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netConnection.h"

namespace hwtest {

// Fails the calling test when the pair cannot be made.
inline void connectLocalPair(GameConnection*& client, GameConnection*& server)
{
   GameConnection* made = new GameConnection;
   ASSERT_TRUE(made->registerObject("ServerConnection"));
   ASSERT_TRUE(made->connectLocal());
   client = GameConnection::getServerGameConnection();
   server = GameConnection::getLocalGhostingConnection();
   ASSERT_NE(client, nullptr);
   ASSERT_NE(server, nullptr);
   server->activateGhosting();
}

// Frames of network steps: the server's packet, then the client's.
inline void networkSteps(U32 frames = 1)
{
   for (U32 i = 0; i < frames; i++) {
      NetConnection::serverStep();
      NetConnection::clientStep();
   }
}

} // namespace hwtest
