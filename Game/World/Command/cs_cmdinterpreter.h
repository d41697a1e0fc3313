#pragma once
// CmdInterpreter: the client's script object "CmdInterpreter" that tells valid command ids.

#include "engine/sim/simObject.h"

namespace KVG {

class CmdInterpreter : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(CmdInterpreter);
   CmdInterpreter() = default;
};

} // namespace KVG
