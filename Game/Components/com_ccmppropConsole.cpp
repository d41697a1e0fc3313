// The script methods of a prop's component.

#include "Game/Components/com_ccmpprop.h"
#include "Game/Components/com_icmpbuildingdata.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

namespace KVG {

// Expands to a setter and a taker for one pool. argv[0] and argv[1] are the method name and the
// object, so 3, 3 asks for exactly one script argument. setWoodPool(12) makes 12 both the size and
// the remainder, and text that is no number counts as 0; takeWood returns the units of one
// collection.
#define PROP_POOL_METHODS(Name, pool)                                                                        \
   ConsoleMethod(CCmpProp, set##Name##Pool, void, 3, 3, "prop.set" #Name "Pool(n)")                          \
   {                                                                                                         \
      object->SetPool(ICmpProp::pool, dAtoi(argv[2]));                                                       \
   }                                                                                                         \
   ConsoleMethod(CCmpProp, take##Name, S32, 2, 2, "prop.take" #Name "()")                                    \
   {                                                                                                         \
      return object->Take(ICmpProp::pool);                                                                   \
   }

PROP_POOL_METHODS(Gold, PoolGold)
PROP_POOL_METHODS(Wood, PoolWood)
PROP_POOL_METHODS(Water, PoolWater)
PROP_POOL_METHODS(Food, PoolFood)
PROP_POOL_METHODS(Happiness, PoolHappiness)

ConsoleMethod(CCmpProp, isEmpty, bool, 2, 2, "prop.isEmpty()")
{
   return object->IsEmpty();
}
ConsoleMethod(CCmpProp, isPickUpProp, bool, 2, 2, "prop.isPickUpProp()")
{
   return object->IsPickUpProp();
}
ConsoleMethod(CCmpProp, isJobProp, bool, 2, 2, "prop.isJobProp()")
{
   return object->IsJobProp();
}
ConsoleMethod(CCmpProp, getObjectId, S32, 2, 2, "prop.getObjectId()")
{
   // The id of the owning game object, not of this component.
   return S32(object->GetOwner());
}
ConsoleMethod(CCmpProp, getWorkItem, const char*, 4, 4, "prop.getWorkItem(index, gender)")
{
   const ICmpPropData* data = object->GetPropData();
   // A component without a prop datablock answers with an empty string instead of reaching through
   // a null pointer.
   return data ? ConsoleReturnText(data->GetWorkItems().NameOf(dAtoi(argv[2]), dAtoi(argv[3]))) : "";
}
ConsoleMethod(CCmpProp, getWorkItemMount, S32, 4, 4, "prop.getWorkItemMount(index, gender)")
{
   const ICmpPropData* data = object->GetPropData();
   // 0 is also the answer without a datablock.
   return data ? data->GetWorkItems().MountOf(dAtoi(argv[2]), dAtoi(argv[3])) : 0;
}
ConsoleMethod(CCmpProp, getWorkAnimation, const char*, 2, 2, "prop.getWorkAnimation()")
{
   const ICmpPropData* data = object->GetPropData();
   // A null or an empty name falls back to "pickup", so the script gets an animation name even
   // without a datablock.
   return data && data->workAnimation && *data->workAnimation ? data->workAnimation : "pickup";
}

} // namespace KVG
