// Script access to the player's resources: the caps' and the slider's methods, the datablock's
// happiness lookups, the resource object's cap ids and the resource stack. Numbers from script
// are read as 32-bit integers (floats where a method says so); amounts come back as their low
// 32 bits.

#include "Game/UI/HUD/ui_resources.h"
#include "Game/UI/HUD/ui_resourcesStack.h"
#include "Game/Utilities/guard.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

using KVG::KVResource;
using KVG::KVResourceCap;
using KVG::KVResourceData;
using KVG::KVResourceSlider;
using KVG::KVResourceStack;

namespace {

constexpr const char* kFile = "Game/UI/HUD/ui_resourcesConsole";

// The text is read as a 32-bit integer and then widened, so a negative amount stays negative. A
// fraction is cut off ("12.9" gives 12), and text that does not start with a number gives 0.
S64 Amount(const char* text)
{
   return S64(dAtoi(text));
}

// An amount inside the fixed bound of 999999 comes back unchanged. Only a value past 32 bits would
// lose its upper half: 4294967301 would come back as 5.
S32 Low32(S64 value)
{
   return S32(value);
}

// Scripts hold objects by id rather than by pointer. No object has id 0, so a script can test the
// result as a plain true or false.
S32 IdOf(const SimObject* object)
{
   return object ? S32(object->getId()) : 0;
}

// "value keep" with its defaults.
KVResourceStack::PushValue ReadPushValue(const char* text)
{
   // These defaults stand for whatever the text leaves out. "500" gives 500 and keep, "500 0"
   // gives 500 without keep, and an empty text gives 0 and keep, which sets the amount to zero. An
   // argument that should change nothing therefore needs an explicit negative number.
   S32 value = 0;
   S32 keep = 1;
   dSscanf(text, "%i %i", &value, &keep);
   // Only a keep of exactly 1 counts as set; 2 or -1 reads as not kept.
   return {S64(value), keep == 1};
}

} // namespace

//------------------------------------------------------------------------------------------
// Caps

ConsoleMethod(KVResourceCap, setCap, void, 3, 3, "cap.setCap(kind) \"CAP_COUNTER\" or \"CAP_POOL\".")
{
   // argv[0] is the method name and argv[1] the object, so script arguments start at argv[2] and
   // the argument counts include those two. The comparison ignores case, and any text other than
   // CAP_POOL selects CAP_COUNTER.
   object->SetKind(dStricmp(argv[2], "CAP_POOL") == 0 ? KVResourceCap::CAP_POOL : KVResourceCap::CAP_COUNTER);
}

ConsoleMethod(KVResourceCap, getCount, S32, 2, 2, "cap.getCount()")
{
   return Low32(object->GetCount());
}

ConsoleMethod(KVResourceCap, getMax, S32, 2, 2, "cap.getMax()")
{
   return Low32(object->GetMax());
}

ConsoleMethod(KVResourceCap, getLimit, S32, 2, 2, "cap.getLimit()")
{
   return Low32(object->GetLimit());
}

// The tests and the changes: one argument, read as an amount.
#define CAP_AMOUNT_METHOD(scriptName, operation)                                                             \
   ConsoleMethod(KVResourceCap, scriptName, bool, 3, 3, "cap." #scriptName "(n)")                            \
   {                                                                                                         \
      return object->operation(Amount(argv[2]));                                                             \
   }

// Each line expands to a script method that passes argv[2] through Amount and returns the
// operation's own bool. These six are const tests, so a script can ask first without changing the
// cap.
CAP_AMOUNT_METHOD(canIncreaseCount, CanIncreaseCount)
CAP_AMOUNT_METHOD(canDecreaseCount, CanDecreaseCount)
CAP_AMOUNT_METHOD(canIncreaseMax, CanIncreaseMax)
CAP_AMOUNT_METHOD(canDecreaseMax, CanDecreaseMax)
CAP_AMOUNT_METHOD(canIncreaseLimit, CanIncreaseLimit)
CAP_AMOUNT_METHOD(canDecreaseLimit, CanDecreaseLimit)

ConsoleMethod(KVResourceCap, isMaxed, bool, 2, 2, "cap.isMaxed() whether the count is at its max or limit.")
{
   // Reaching either bound is enough: with a count of 500, a max of 800 and a limit of 500 the cap
   // is maxed.
   return object->IsMaxed();
}

ConsoleMethod(KVResourceCap, isExhausted, bool, 2, 2,
              "cap.isExhausted() whether the count is at its lower bound.")
{
   return object->IsExhausted();
}

// The bool tells the script whether the operation was accepted; on a client ghost it is false.
// SetCountRaw is deliberately absent from this list of script names, so script sets go through
// SetCount.
CAP_AMOUNT_METHOD(setCount, SetCount)
CAP_AMOUNT_METHOD(setMax, SetMax)
CAP_AMOUNT_METHOD(setLimit, SetLimit)
CAP_AMOUNT_METHOD(increaseCount, IncreaseCount)
CAP_AMOUNT_METHOD(decreaseCount, DecreaseCount)
CAP_AMOUNT_METHOD(increaseMax, IncreaseMax)
CAP_AMOUNT_METHOD(decreaseMax, DecreaseMax)
CAP_AMOUNT_METHOD(increaseLimit, IncreaseLimit)
CAP_AMOUNT_METHOD(decreaseLimit, DecreaseLimit)
CAP_AMOUNT_METHOD(forceIncreaseCount, ForceIncreaseCount)
CAP_AMOUNT_METHOD(forceDecreaseMax, ForceDecreaseMax)
CAP_AMOUNT_METHOD(forceDecreaseLimit, ForceDecreaseLimit)

#undef CAP_AMOUNT_METHOD

ConsoleMethod(KVResourceCap, setProductionRate, bool, 3, 3,
              "cap.setProductionRate(rate) sets the rate; the player's buildings recompute their production.")
{
   // The refresh runs every player building's production: an error record stops here.
   return KVG::Guarded("KVResourceCap::setProductionRate", kFile, false,
                       [&] { return object->SetProductionRate(F32(dAtof(argv[2])), true); });
}

ConsoleMethod(KVResourceCap, getProductionRate, F32, 2, 2, "cap.getProductionRate()")
{
   return object->GetProductionRate();
}

//------------------------------------------------------------------------------------------
// Slider

ConsoleMethod(KVResourceSlider, getCount, F32, 2, 2, "slider.getCount()")
{
   return object->GetCount();
}

ConsoleMethod(KVResourceSlider, setCount, bool, 3, 3, "slider.setCount(x)")
{
   // Slider amounts are read as floats, so "0.5" stays 0.5, where the cap methods would read it as
   // 0.
   return object->SetCount(F32(dAtof(argv[2])));
}

ConsoleMethod(KVResourceSlider, increaseCount, bool, 3, 3, "slider.increaseCount(x)")
{
   // The text may be negative; the sign is passed on as it stands.
   return object->IncreaseCount(F32(dAtof(argv[2])));
}

ConsoleMethod(KVResourceSlider, decreaseCount, bool, 3, 3, "slider.decreaseCount(x)")
{
   return object->DecreaseCount(F32(dAtof(argv[2])));
}

//------------------------------------------------------------------------------------------
// Datablock

ConsoleMethod(KVResourceData, getProduceHappiness, F32, 3, 3, "data.getProduceHappiness(index)")
{
   // Text without a leading number asks for index 0.
   return object->GetProduceHappiness(dAtoi(argv[2]));
}

ConsoleMethod(KVResourceData, getPopulationHappiness, F32, 4, 4,
              "data.getPopulationHappiness(from, to) the happiness change of the population change.")
{
   // Both populations are read as whole numbers and only then turned into floats, so "12.7" counts
   // as 12 people. The order matters: the old population comes first, the new one second.
   return object->GetPopulationHappiness(F32(dAtoi(argv[2])), F32(dAtoi(argv[3])));
}

ConsoleMethod(KVResourceData, getTotalPopulationHappiness, F32, 3, 3,
              "data.getTotalPopulationHappiness(population)")
{
   return object->GetTotalPopulationHappiness(F32(dAtoi(argv[2])));
}

//------------------------------------------------------------------------------------------
// Resource object

#define RESOURCE_CAP_METHOD(scriptName, index)                                                               \
   ConsoleMethod(KVResource, scriptName, S32, 2, 2, "resource." #scriptName "() the cap's id, 0 when none.") \
   {                                                                                                         \
      return IdOf(object->GetCap(index));                                                                    \
   }

// The script name and the RES_ constant on a line must name the same cap, because nothing else
// ties them together. The returned id is what scripts then call the cap methods on.
RESOURCE_CAP_METHOD(getExperience, KVG::RES_EXPERIENCE)
RESOURCE_CAP_METHOD(getGold, KVG::RES_GOLD)
RESOURCE_CAP_METHOD(getWood, KVG::RES_WOOD)
RESOURCE_CAP_METHOD(getWater, KVG::RES_WATER)
RESOURCE_CAP_METHOD(getFood, KVG::RES_FOOD)
RESOURCE_CAP_METHOD(getPeople, KVG::RES_PEOPLE)

#undef RESOURCE_CAP_METHOD

ConsoleMethod(KVResource, getHappiness, S32, 2, 2, "resource.getHappiness() the slider's id, 0 when none.")
{
   // Happiness is a KVResourceSlider and not a cap, so the id answers to the slider methods, which
   // work in floats.
   return IdOf(object->GetHappiness());
}

ConsoleMethod(KVResource, updateHappinessRates, void, 2, 2, "resource.updateHappinessRates()")
{
   object->UpdateHappinessRates();
}

ConsoleMethod(KVResource, clearHappinessRates, void, 2, 2, "resource.clearHappinessRates()")
{
   object->ClearHappinessRates();
}

//------------------------------------------------------------------------------------------
// Resource stack

ConsoleMethod(KVResourceStack, initialize, void, 2, 2, "stack.initialize() makes the server's resources.")
{
   // A second call replaces the resource object, so an id read earlier through getResource no
   // longer names a live one. States already pushed stay on the stack.
   object->Initialize();
}

ConsoleMethod(KVResourceStack, destroy, void, 2, 2, "stack.destroy() deletes the server's resources.")
{
   object->Destroy();
}

ConsoleMethod(KVResourceStack, getResource, S32, 2, 2, "stack.getResource() the resources' id, 0 when none.")
{
   // On a client this is the id of the client's own ghost, which is a different object from the
   // server's.
   return IdOf(object->GetResource());
}

ConsoleMethod(KVResourceStack, push, void, 11, 11,
              "stack.push(experience, gold, wood, food, foodMax, water, waterMax, peopleLimit, happiness) "
              "pushes a new state; each amount is \"value keep\", a negative value leaves it alone.")
{
   // Eleven arguments are the method name, the object and the nine values, which are read by
   // position. The two maxima and the people limit are plain numbers without a keep part; a
   // negative one leaves that bound as it is.
   KVResourceStack::PushArgs args;
   args.experience = ReadPushValue(argv[2]);
   args.gold = ReadPushValue(argv[3]);
   args.wood = ReadPushValue(argv[4]);
   args.food = ReadPushValue(argv[5]);
   args.foodMax = dAtoi(argv[6]);
   args.water = ReadPushValue(argv[7]);
   args.waterMax = dAtoi(argv[8]);
   args.peopleLimit = dAtoi(argv[9]);
   F32 happiness = 0.0f;
   // Unlike the amounts, happiness is not kept unless the text says so: "50" sets it to 50 and a
   // later pop brings the old value back, while "50 1" also carries over what changed in between.
   S32 keep = 0;
   dSscanf(argv[10], "%g %i", &happiness, &keep);
   args.happiness = {happiness, keep == 1};
   object->Push(args);
}

ConsoleMethod(KVResourceStack, pop, void, 2, 2, "stack.pop() goes back to the state before the last push.")
{
   // With no pushed state this logs an error and changes nothing.
   object->Pop();
}

ConsoleMethod(KVResourceStack, getStackCount, S32, 2, 2, "stack.getStackCount() the number of pushed states.")
{
   // The count is asked of the class, as the pushed states are shared by all stack objects in the
   // process.
   return KVResourceStack::GetSavedStateCount();
}

ConsoleMethod(KVResourceStack, canHouse, bool, 2, 2, "stack.canHouse() whether people are housed now.")
{
   return object->CanHouse();
}

ConsoleMethod(KVResourceStack, getHouseTime, F32, 2, 2,
              "stack.getHouseTime() the housing interval, -1 when none.")
{
   // -1 covers three cases: no happiness slider, no housing nodes, or happiness below the housing
   // minimum.
   return object->GetHouseTime();
}

ConsoleMethod(KVResourceStack, saveToFile, bool, 2, 2,
              "stack.saveToFile() into the saved game being written.")
{
   KVG::FileStream* stream = KVG::ISavedGame::Get().GetWriteStream();
   // Without an open stream the result is false and SaveToFile is not called.
   return stream && object->SaveToFile(*stream);
}

ConsoleMethod(KVResourceStack, loadFromFile, bool, 3, 3,
              "stack.loadFromFile(apply) from the saved game being read.")
{
   KVG::FileStream* stream = KVG::ISavedGame::Get().GetReadStream();
   // With apply false the record is still read to its end and checked, so the stream moves on just
   // the same, but the pushed states and housing settings stay as they were.
   return stream && object->LoadFromFile(*stream, dAtob(argv[2]));
}
