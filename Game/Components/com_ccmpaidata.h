#pragma once
// CCmpAIData: the AI datablock of a game object. It names the AI definition whose template
// the object's AI component is cloned from.

#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/core/stringTable.h"

namespace KVG {

class CCmpAIData : public IDataComponentData
{
public:
   typedef IDataComponentData Parent;

   CCmpAIData();
   DECLARE_CONOBJECT(CCmpAIData);
   static void initPersistFields();

   const char* GetComponentName() const override { return "AI"; }

   StringTableEntry aicmp; // the definition to clone
   S32 idleChance = 50;    // for scripts
   F32 speed = 10.0f;      // the clone's pathing speed
};

} // namespace KVG
