/*
 * Gives buildings a component that turns two object messages into script calls. A static registrar
 * hands RegisterComponent to the component system, and that function tells the object manager how
 * to create and destroy the component and which messages to deliver. HandleMessage then passes the
 * message's arguments to the script as one text.
 */
#include "Game/Components/com_ccmpbuilding.h"

#include <memory>

#include "Game/Message/ms_msg.h"
#include "Game/Message/ms_msgtypes.h"
#include "Game/Utilities/charStream.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG {

namespace {

const ComponentFamilyRegistrar gBuildingFamily(CID_BUILDING, &CCmpBuilding::RegisterComponent);

} // namespace

IMPLEMENT_CO_NETOBJECT(CCmpBuilding);

// A null message or another type is turned away before any text is built.
S32 CCmpBuilding::HandleMessage(KVMsg* message)
{
   if (!message)
      return MsgNotHandled;
   const S32 type = message->GetMsgType();
   if (type != MSG_KVGOBJDESTROY && type != MSG_KVGOBJQUIT)
      return MsgNotHandled;
   CharStream text(256);
   message->AppendArgs(text);
   CallScript(type == MSG_KVGOBJDESTROY ? "onDestroyMsg" : "onQuitMsg", text.GetBuffer());
   return MsgHandled;
}

IComponent* CCmpBuilding::CreateMe(IDataComponentData* data)
{
   return CreateRegisteredComponent<CCmpBuilding>(data);
}

S32 CCmpBuilding::DestroyMe(IComponent* component)
{
   return DestroyComponentOfKind(component, CID_BUILDING);
}

void CCmpBuilding::RegisterComponent(ObjectMan& manager)
{
   manager.RegisterInterfaceWithComponent(IID_BUILDING, CID_BUILDING);
   manager.RegisterComponentType(CID_BUILDING, &CCmpBuilding::CreateMe, &CCmpBuilding::DestroyMe, "Building");
   // Delivery and handling go together: a further message type needs a registration here and a
   // case in HandleMessage.
   manager.RegisterToMsgType(CID_BUILDING, MSG_KVGOBJDESTROY);
   manager.RegisterToMsgType(CID_BUILDING, MSG_KVGOBJQUIT);
}

} // namespace KVG
