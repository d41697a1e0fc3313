#pragma once
// The player's orders turned into AI actions: the move and attack handlers of the command
// manager, and the orders that script gives with object ids and a selection list. Each
// answers whether the order was given; orders to missing objects or empty selections give
// false.

#include <vector>

#include "engine/core/types.h"
#include "engine/sim/simBase.h"

class NetConnection;

namespace KVG {

class CmdStateData;

// Throws only for a missing record; the connection is not read.
bool AICmd_Move(CmdStateData* record, NetConnection* connection);
bool AICmd_Attack(CmdStateData* record, NetConnection* connection);
// The two handlers with the command manager, for command ids 2 and 3.
void RegisterAICommands();

// With newChain, a bridge piece ordered is built as the start of a new chain like its own.
bool AICmd_Build(SimObjectId building, const std::vector<S32>& workers, bool newChain = false);
bool AICmd_Employ(SimObjectId building, const std::vector<S32>& workers);
bool AICmd_QuitJob(SimObjectId object);
bool AICmd_Pickup(SimObjectId object, const std::vector<S32>& collectors);
bool AICmd_Repair(SimObjectId building, const std::vector<S32>& workers);
bool AICmd_Dynamite(SimObjectId object, F32 x, F32 y);
bool AICmd_FightFire(SimObjectId building, const std::vector<S32>& workers);
bool AICmd_ReformDrunk(SimObjectId first, SimObjectId second);

} // namespace KVG
