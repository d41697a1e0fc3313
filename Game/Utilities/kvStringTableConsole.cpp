// Script access to the string tables' id hash, so that scripts can precompute keys.

#include "Game/Utilities/kvStringTable.h"
#include "engine/console/consoleFunctions.h"

ConsoleFunction(kvgHashString, S32, 2, 2,
                "kvgHashString(text) is the case-folding hash by which string tables and "
                "graph stores key their ids.")
{
   return S32(KVG::KVStringTable::HashId(argv[1]));
}
