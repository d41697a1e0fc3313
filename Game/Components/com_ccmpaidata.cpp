/*
 * Registers the AI datablock class with the console and exposes three fields to script datablocks,
 * added after the ones the parent class registers, so the parent's fields stay settable too.
 */
#include "Game/Components/com_ccmpaidata.h"

#include "engine/console/consoleTypes.h"

namespace KVG {

IMPLEMENT_CO_DATABLOCK(CCmpAIData);

CCmpAIData::CCmpAIData() : aicmp(StringTable->insert("", true)) {}

void CCmpAIData::initPersistFields()
{
   Parent::initPersistFields();
   addField("aicmp", TypeCaseString, Offset(aicmp, CCmpAIData),
            "Name of the XML-defined AI-component to mimic.");
   addField("idleChance", TypeS32, Offset(idleChance, CCmpAIData), "Percentage change that the idles play.");
   addField("speed", TypeF32, Offset(speed, CCmpAIData), "Speed at which the unit moves.");
}

} // namespace KVG
