// Script access to the object database: building and clearing its lists, the lists
// themselves, the selected group, the building match queries and the default effects.

#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace {

// Passed to the guards as the place where an error was caught, next to the name of the script
// function.
constexpr const char* kFile = "Game/World/Object/go_objectdatabaseconsole";

// Can be null, so the callers below test the result before using it.
KVG::KVObjectDatabase* Database()
{
   return KVG::KVObjectDatabase::GetInstance();
}

// Turns a list into the object id that scripts work with. A missing database and a list that was
// not built both give 0, so a script cannot tell the two apart.
S32 ListId(KVG::KVObjectDatabase::ListKind kind)
{
   KVG::KVObjectDatabase* db = Database();
   KVG::KVGameObjList* list = db ? db->GetList(kind) : nullptr;
   return list ? S32(list->getId()) : 0;
}

// Null when nothing has that name or id, and also when the object found is not a game object list.
KVG::KVGameObjList* FindList(const char* nameOrId)
{
   return Sim::findObject<KVG::KVGameObjList>(nameOrId);
}

// The match functions' shared part: argv = name, type, team, state, out list.
void FillMatch(bool server, const char** argv)
{
   // argv[0] is the script function's own name, so the type is argv[1] and the out list argv[4].
   // When the database or the out list is missing, nothing is changed and the script gets no
   // error.
   KVG::KVObjectDatabase* db = Database();
   KVG::KVGameObjList* out = FindList(argv[4]);
   if (!db || !out)
      return;
   // The type comes first in the script call but last in the C++ call, hence the changed argument
   // order. dAtoi turns text without a number into 0, so an empty team or state argument asks for
   // team 0 or state 0.
   KVG::RunGuarded(server ? "kvgGetServerBuildingListMatch" : "kvgGetClientBuildingListMatch", kFile, [&] {
      if (server)
         db->MatchServerBuildings(*out, dAtoi(argv[2]), dAtoi(argv[3]), argv[1]);
      else
         db->MatchClientBuildings(*out, dAtoi(argv[2]), dAtoi(argv[3]), argv[1]);
   });
}

} // namespace

ConsoleFunction(kvgBuildObjectDatabase, void, 1, 1,
                "kvgBuildObjectDatabase() creates the object database's lists.")
{
   // Can be called again at any time, since Build leaves existing lists and their contents alone.
   if (KVG::KVObjectDatabase* db = Database())
      db->Build();
}

ConsoleFunction(kvgDestroyObjectDatabase, void, 1, 1,
                "kvgDestroyObjectDatabase() deletes the object database's lists.")
{
   // Ids that a script got from the list functions before this call are stale afterwards; the
   // functions answer 0 until the lists are built again.
   if (KVG::KVObjectDatabase* db = Database())
      db->Clear();
}

ConsoleFunction(kvgGetServerBuildingList, S32, 1, 1,
                "kvgGetServerBuildingList() is the list of server buildings, 0 when none.")
{
   // The id is that of the database's own list, not of a copy, so what a script adds or removes
   // there also changes what the frame update moves.
   return ListId(KVG::KVObjectDatabase::ServerBuildings);
}

ConsoleFunction(kvgGetServerCharacterList, S32, 1, 1,
                "kvgGetServerCharacterList() is the list of server characters, 0 when none.")
{
   return ListId(KVG::KVObjectDatabase::ServerCharacters);
}

ConsoleFunction(kvgGetServerPropList, S32, 1, 1,
                "kvgGetServerPropList() is the list of server props, 0 when none.")
{
   return ListId(KVG::KVObjectDatabase::ServerProps);
}

ConsoleFunction(kvgGetServerOtherList, S32, 1, 1,
                "kvgGetServerOtherList() is the list of the other server objects, 0 when none.")
{
   return ListId(KVG::KVObjectDatabase::ServerOther);
}

ConsoleFunction(kvgGetClientBuildingList, S32, 1, 1,
                "kvgGetClientBuildingList() is the list of client buildings, 0 when none.")
{
   return ListId(KVG::KVObjectDatabase::ClientBuildings);
}

ConsoleFunction(kvgGetClientCharacterList, S32, 1, 1,
                "kvgGetClientCharacterList() is the list of client characters, 0 when none.")
{
   return ListId(KVG::KVObjectDatabase::ClientCharacters);
}

ConsoleFunction(kvgGetClientPropList, S32, 1, 1,
                "kvgGetClientPropList() is the list of client props, 0 when none.")
{
   return ListId(KVG::KVObjectDatabase::ClientProps);
}

ConsoleFunction(kvgLoadDefaultEffects, void, 1, 1,
                "kvgLoadDefaultEffects() gives every server object its datablock's effects and lights.")
{
   KVG::KVObjectDatabase* db = Database();
   if (!db)
      return;
   // The guard keeps an error thrown while one object makes its effects from leaving the console
   // function; the objects after it in the lists are then not reached.
   KVG::RunGuarded("kvgLoadDefaultEffects", kFile, [&] { db->LoadDefaultEffects(); });
}

ConsoleFunction(kvgSetSelectedGroup, void, 2, 2,
                "kvgSetSelectedGroup(list) makes the game object list the selected group.")
{
   // A name or id that finds no list passes null on, which clears the current selection.
   if (KVG::KVObjectDatabase* db = Database())
      db->SetSelectedGroup(FindList(argv[1]));
}

ConsoleFunction(
   kvgGetServerBuildingListMatchCount, S32, 4, 4,
   "kvgGetServerBuildingListMatchCount(type, team, state) counts the server buildings of that type "
   "(\"\" for any), team and building state.")
{
   KVG::KVObjectDatabase* db = Database();
   if (!db)
      return 0;
   // The third argument, 0, is the answer when the count throws, so a script sees a failure as no
   // matches.
   return KVG::Guarded("kvgGetServerBuildingListMatchCount", kFile, 0,
                       [&] { return db->CountServerMatches(argv[1], dAtoi(argv[2]), dAtoi(argv[3])); });
}

ConsoleFunction(kvgGetServerBuildingListMatch, void, 5, 5,
                "kvgGetServerBuildingListMatch(type, team, state, list) fills the list with the matching "
                "server buildings.")
{
   FillMatch(true, argv);
}

ConsoleFunction(kvgGetClientBuildingListMatch, void, 5, 5,
                "kvgGetClientBuildingListMatch(type, team, state, list) fills the list with the matching "
                "client buildings.")
{
   FillMatch(false, argv);
}
