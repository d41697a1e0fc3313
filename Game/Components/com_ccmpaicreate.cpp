// The AI component type in the object system: its create and destroy callbacks and its
// registration when the object system is built.

#include <memory>

#include "Game/AI/AI_Manager.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Components/com_ccmpaidata.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/guard.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;

// Constructed during static initialisation, it hands over the callback; RegisterComponent itself
// needs an ObjectMan and runs later.
const ComponentFamilyRegistrar gAIFamily(CID_AI, &CCmpAI::RegisterComponent);

} // namespace

bool CCmpAI::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // A datablock of another type leaves definitionEntry as it was; a null aicmp is entered as the
   // empty string.
   if (const CCmpAIData* const data = dynamic_cast<const CCmpAIData*>(getDataBlock()))
      definitionEntry = StringTable->insert(data->aicmp ? data->aicmp : "", true);
   return true;
}

IComponent* CCmpAI::CreateMe(IDataComponentData* data)
{
   static const char* const kFunction = "KVG::CCmpAI::CreateMe";
   // No error crosses into the object system: it is reported and no component made.
   return Guarded(kFunction, kFile, static_cast<IComponent*>(nullptr), [&]() -> IComponent* {
      if (!data)
         throw Exception::Create(kFunction, kFile, __LINE__,
                                 "Cannot initialize AI Component with a supplied data block.",
                                 kInvalidArgument);
      // Holds the component until release, so an exception or a failed registration deletes it.
      std::unique_ptr<CCmpAI> component;
      if (const CCmpAIData* const aiData = dynamic_cast<const CCmpAIData*>(data)) {
         component.reset(WithContext(kFunction, kFile, [&] {
            return AIMan::Shared().CloneComponent(aiData->aicmp ? aiData->aicmp : "");
         }));
         // Has to come before the registration, because onAdd reads the datablock to set
         // definitionEntry.
         component->setDataBlock(data);
         // The speed comes from the datablock, so components cloned from one template can move at
         // different speeds. A definition may have no pathing.
         if (component->pathing)
            component->pathing->SetSpeed(aiData->speed);
      } else {
         // Any other datablock type gives a bare component with no definition copied in.
         component.reset(new CCmpAI);
         component->setDataBlock(data);
      }
      if (!SafeRegisterObject(component.get()))
         return nullptr;
      // From here the caller owns the component; DestroyMe is its counterpart.
      return component.release();
   });
}

S32 CCmpAI::DestroyMe(IComponent* component)
{
   return DestroyComponentOfKind(component, CID_AI);
}

void CCmpAI::RegisterComponent(ObjectMan& manager)
{
   manager.RegisterInterfaceWithComponent(IID_AI, CID_AI);
   manager.RegisterComponentType(CID_AI, &CCmpAI::CreateMe, &CCmpAI::DestroyMe, "AI");
}

} // namespace KVG
