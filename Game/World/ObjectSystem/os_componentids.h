#pragma once
// Component and interface numbering. A component id names one concrete kind; an interface id
// names a family that one or more kinds implement. Scripts see the component ids as $CID_*.

#include "engine/core/types.h"

namespace KVG {

enum ComponentId : S32
{
   CID_AI = 0,
   CID_GODCAM = 1,
   CID_PORTCAM = 2,
   CID_BUILDING = 3,
   CID_TARGETBUILDING = 4,
   CID_CHARACTER = 5,
   CID_PROP = 6,
   CID_COMBAT = 7,
   CID_COMMAND = 8,
   NUM_COMPONENT_IDS = 9,
   CID_INVALID = 10, // the answer of a failed name lookup
};

enum InterfaceId : S32
{
   IID_AI = 0,        // ICmpAI
   IID_CAMERA = 1,    // ICmpCamera
   IID_BUILDING = 2,  // ICmpBuilding
   IID_CHARACTER = 3, // ICmpCharacter
   IID_PROP = 4,      // ICmpProp
   IID_COMBAT = 5,    // ICmpCombat
   IID_COMMAND = 6,   // ICmpCommand
   NUM_INTERFACE_IDS = 7,
};

// The registered type name of a component id ("AI", "GodCamera", ...); null outside 0..8.
const char* GetComponentTypeName(S32 componentId);
// The interface a component id implements; -1 outside 0..8.
S32 GetComponentInterface(S32 componentId);
// Whether the kind derives from INetComponent (the two cameras) rather than IDataComponent.
bool IsNetComponentKind(S32 componentId);

// Sets $CID_AI .. $CID_COMMAND, $NUM_COMPONENT_IDS and $CID_INVALID.
void PublishComponentIds();

} // namespace KVG
