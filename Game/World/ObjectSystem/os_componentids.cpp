/*
 * Keeps one table row per component id and answers the name, interface and net-kind queries from
 * it, each after the same range check. PublishComponentIds walks the same rows to give scripts the
 * numbers.
 */
#include "Game/World/ObjectSystem/os_componentids.h"

#include "engine/console/console.h"

namespace KVG {

namespace {

struct ComponentKind
{
   const char* constant; // script global without '$'
   const char* typeName;
   S32 interfaceId;
   bool netComponent;
};

// The component id is the row index, so the rows must stand in ComponentId order: id 4 reads the
// fifth row, TargetBuilding, which shares IID_BUILDING with id 3.
const ComponentKind kKinds[NUM_COMPONENT_IDS] = {
   {"CID_AI", "AI", IID_AI, false},
   {"CID_GODCAM", "GodCamera", IID_CAMERA, true},
   {"CID_PORTCAM", "PortraitCamera", IID_CAMERA, true},
   {"CID_BUILDING", "Building", IID_BUILDING, false},
   {"CID_TARGETBUILDING", "TargetBuilding", IID_BUILDING, false},
   {"CID_CHARACTER", "Character", IID_CHARACTER, false},
   {"CID_PROP", "Prop", IID_PROP, false},
   {"CID_COMBAT", "Combat", IID_COMBAT, false},
   {"CID_COMMAND", "Command", IID_COMMAND, false},
};

bool IsComponentId(S32 componentId)
{
   // CID_INVALID is 10 and fails this test, so the result of a failed name lookup can go straight
   // into the queries below.
   return componentId >= 0 && componentId < NUM_COMPONENT_IDS;
}

} // namespace

const char* GetComponentTypeName(S32 componentId)
{
   return IsComponentId(componentId) ? kKinds[componentId].typeName : nullptr;
}

S32 GetComponentInterface(S32 componentId)
{
   return IsComponentId(componentId) ? kKinds[componentId].interfaceId : -1;
}

bool IsNetComponentKind(S32 componentId)
{
   return IsComponentId(componentId) && kKinds[componentId].netComponent;
}

void PublishComponentIds()
{
   for (S32 id = 0; id < NUM_COMPONENT_IDS; id++)
      Con::setIntVariable(kKinds[id].constant, id);
   Con::setIntVariable("NUM_COMPONENT_IDS", NUM_COMPONENT_IDS);
   Con::setIntVariable("CID_INVALID", CID_INVALID);
}

} // namespace KVG
