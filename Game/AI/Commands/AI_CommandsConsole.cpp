// Script's orders to the AI: the handlers' registration and the AICmd_* functions. Ids are
// object ids as text; a list is a game object list. No error crosses into script.

#include <vector>

#include "Game/AI/Commands/AI_Commands.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

namespace {

// Exposes the AI orders to script. Each console function turns its text arguments into ids and
// lists, then calls the matching order through a guard that supplies false as the fallback answer.
// The conversions run inside the guarded callable too, so an error in them is handled like one in
// the order itself.
const char* const kFile = "AI_CommandsConsole";

SimObjectId IdOf(const char* text)
{
   return SimObjectId(KVG::KVGameObjList::FindGameObjectId(text));
}

// The list's objects in order, 0 for an entry that cannot be fetched; empty without a list.
std::vector<S32> ListOf(const char* text)
{
   std::vector<S32> ids;
   // Text that names no object, or an object that is not a game object list, gives null here and
   // so an empty vector, which the orders that take a list refuse.
   const KVG::KVGameObjList* const list = dynamic_cast<KVG::KVGameObjList*>(Sim::findObject(text));
   for (U32 i = 0; list && i < list->GetSize(); ++i) {
      KVG::KVGameObj* object = nullptr;
      // The 0 keeps the entry's place, which matters to build and repair, where the first entry
      // does the work.
      ids.push_back(list->GetObjectAt(i, object) && object ? S32(object->getId()) : 0);
   }
   return ids;
}

template <class Fn> bool Order(const char* name, Fn&& fn)
{
   return KVG::Guarded(name, kFile, false, fn);
}

} // namespace

// The two numbers are the least and greatest argument counts and include the function's own name,
// so 1, 1 means no arguments.
ConsoleFunction(kvgAIRegisterCommands, void, 1, 1,
                "kvgAIRegisterCommands() gives the move and attack orders to the AI.")
{
   KVG::RunGuarded("kvgAIRegisterCommands", kFile, [] { KVG::RegisterAICommands(); });
}

ConsoleFunction(AICmd_Build, bool, 3, 4,
                "AICmd_Build(building, list[, newChain]) sends the first listed to build.")
{
   // The count is tested before argv[3] is read, because the third argument is optional; without
   // it newChain is false.
   return Order("AICmd_Build",
                [&] { return KVG::AICmd_Build(IdOf(argv[1]), ListOf(argv[2]), argc > 3 && dAtob(argv[3])); });
}

ConsoleFunction(AICmd_Employ, bool, 3, 3,
                "AICmd_Employ(building, list) sends the building's listed workers to it.")
{
   return Order("AICmd_Employ", [&] { return KVG::AICmd_Employ(IdOf(argv[1]), ListOf(argv[2])); });
}

ConsoleFunction(AICmd_QuitJob, bool, 2, 2, "AICmd_QuitJob(object) makes the object quit its job.")
{
   return Order("AICmd_QuitJob", [&] { return KVG::AICmd_QuitJob(IdOf(argv[1])); });
}

ConsoleFunction(AICmd_Pickup, bool, 3, 3,
                "AICmd_Pickup(object, list) sends the listed to pick the object up.")
{
   return Order("AICmd_Pickup", [&] { return KVG::AICmd_Pickup(IdOf(argv[1]), ListOf(argv[2])); });
}

ConsoleFunction(AICmd_Repair, bool, 3, 3, "AICmd_Repair(building, list) sends the first listed to repair.")
{
   return Order("AICmd_Repair", [&] { return KVG::AICmd_Repair(IdOf(argv[1]), ListOf(argv[2])); });
}

ConsoleFunction(AICmd_Dynamite, bool, 4, 4,
                "AICmd_Dynamite(object, x, y) sends the object to blast the point.")
{
   // The coordinates arrive as text and are narrowed to F32. Text that is not a number reads as 0.
   return Order("AICmd_Dynamite",
                [&] { return KVG::AICmd_Dynamite(IdOf(argv[1]), F32(dAtof(argv[2])), F32(dAtof(argv[3]))); });
}

ConsoleFunction(AICmd_FightFire, bool, 3, 3, "AICmd_FightFire(building, list) sends the listed to the fire.")
{
   return Order("AICmd_FightFire", [&] { return KVG::AICmd_FightFire(IdOf(argv[1]), ListOf(argv[2])); });
}

ConsoleFunction(AICmd_ReformDrunk, bool, 3, 3,
                "AICmd_ReformDrunk(first, second) sends the second to reform the first, who reforms.")
{
   // The order of arguments matters: the first is the one to be reformed, the second the one who
   // goes to do it.
   return Order("AICmd_ReformDrunk", [&] { return KVG::AICmd_ReformDrunk(IdOf(argv[1]), IdOf(argv[2])); });
}
