// The command constants as script variables.

#include "Game/World/Command/cs_cmdconstants.h"

#include "engine/console/console.h"

namespace KVG {

namespace {

// One script variable: its name, written without the leading $, and the number it gets.
struct Constant
{
   const char* name;
   S32 value;
};

// Commands and states take their values from the enums, but a new enum entry reaches script only
// when it gets a row here too. The exits are plain numbers, counted from 0 within each state, so
// the same number means different things: exit 1 is CSSI_DRAG in the select state but CSDI_EXECUTE
// in the drag state.
const Constant kConstants[] = {
   {"CSC_NONE", CSC_NONE},
   {"CSC_BUILD", CSC_BUILD},
   {"CSC_MOVE", CSC_MOVE},
   {"CSC_ATTACK", CSC_ATTACK},
   {"CSC_PICKUP", CSC_PICKUP},
   {"CSC_QUICKJOB", CSC_QUICKJOB},
   {"CSC_REPAIR", CSC_REPAIR},
   {"CSC_EMPLOY", CSC_EMPLOY},
   {"CSC_TOOL", CSC_TOOL},
   {"CSC_FIGHTFIRE", CSC_FIGHTFIRE},
   {"CSC_REFORM", CSC_REFORM},
   {"CSC_COUNT", CSC_COUNT},
   {"CSC_INVALID", CSC_INVALID},
   {"CSS_WAIT", CSS_WAIT},
   {"CSS_SELECT", CSS_SELECT},
   {"CSS_DRAG", CSS_DRAG},
   {"CSS_TARGET", CSS_TARGET},
   {"CSS_EXECUTE", CSS_EXECUTE},
   {"CSS_COUNT", CSS_COUNT},
   {"CSS_INVALID", CSS_INVALID},
   // Exits of each state: -1 stays, the last is the number of exits.
   {"CSWI_WAIT", -1},
   {"CSWI_SELECT", 0},
   {"CSWI_WAITCOUNT", 1},
   {"CSSI_SELECT", -1},
   {"CSSI_WAIT", 0},
   {"CSSI_DRAG", 1},
   {"CSSI_TARGET", 2},
   {"CSSI_EXECUTE", 3},
   {"CSSI_SELECTCOUNT", 4},
   {"CSDI_DRAG", -1},
   {"CSDI_SELECT", 0},
   {"CSDI_EXECUTE", 1},
   {"CSDI_DRAGCOUNT", 2},
   {"CSTI_TARGET", -1},
   {"CSTI_SELECT", 0},
   {"CSTI_EXECUTE", 1},
   {"CSTI_TARGETCOUNT", 2},
   {"CSEI_EXECUTE", -1},
   {"CSEI_SELECT", 0},
   {"CSEI_DRAG", 1},
   {"CSEI_TARGET", 2},
   {"CSEI_EXECUTECOUNT", 3},
};

} // namespace

// A repeated call only sets the same values again, so building both the server's and the client's
// side in one process does no harm.
void RegisterCommandConstants()
{
   for (const Constant& constant : kConstants)
      Con::setIntVariable(constant.name, constant.value);
}

} // namespace KVG
