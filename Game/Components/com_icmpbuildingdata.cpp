/*
 * Turns the text that scripts assign to a building datablock into flags and lists, then answers
 * lookups on them. initPersistFields ties parsed fields to validators; on assignment a validator
 * reads the raw field and passes it to a parser, which sets a bit, fits a level list or stores an
 * entry. The text fields hold one assignment, while the parsed data can gather many. Lookups read
 * the parsed data and fall back to a default when nothing matches. employeeMax has to be assigned
 * before the per-level resource lists, because it fixes their length at the moment they arrive.
 */
#include "Game/Components/com_icmpbuildingdata.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "Game/World/Object/go_gameobjdata.h"
#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

// Two numberings share this enum. ProduceValidator uses 0 to 14, and WorkValidator starts again at
// 0, so a number has meaning only together with its validator class. The first eight values must
// stay contiguous, since ProduceValidator tests them as the range KindProduceGold to
// KindConsumeFood.
enum ListKind : S32
{
   KindProduceGold,
   KindProduceWood,
   KindProduceWater,
   KindProduceFood,
   KindConsumeGold,
   KindConsumeWood,
   KindConsumeWater,
   KindConsumeFood,
   KindDamage,
   KindConstructionProp,
   KindDestructionProp,
   KindProduceDatablock,
   KindProduceTime,
   KindProducePoint,
   KindProduceRates,
   KindWorkItem = 0,
   KindWorkAnimation = 1,
};

// These validators live at namespace scope because the field table is given their addresses and
// uses them long after initPersistFields has returned.
ICmpBuildingData::FlagValidator gFlammable(ICmpBuildingData::FlagFlammable);
ICmpBuildingData::FlagValidator gVulnerable(ICmpBuildingData::FlagVulnerable);
ICmpBuildingData::FlagValidator gProduceSelect(ICmpBuildingData::FlagProduceSelect);
ICmpBuildingData::FlagValidator gCanWalkTo(ICmpBuildingData::FlagCanWalkTo);
ICmpBuildingData::FlagValidator gCanLocate(ICmpBuildingData::FlagCanLocate);
// All eight kinds lead to the same FillLevels call. The list that gets fitted is chosen by the
// field's typePtr, not by the kind stored here.
ICmpBuildingData::ProduceValidator gProduceLists[] = {
   ICmpBuildingData::ProduceValidator(KindProduceGold),  ICmpBuildingData::ProduceValidator(KindProduceWood),
   ICmpBuildingData::ProduceValidator(KindProduceWater), ICmpBuildingData::ProduceValidator(KindProduceFood),
   ICmpBuildingData::ProduceValidator(KindConsumeGold),  ICmpBuildingData::ProduceValidator(KindConsumeWood),
   ICmpBuildingData::ProduceValidator(KindConsumeWater), ICmpBuildingData::ProduceValidator(KindConsumeFood),
};
ICmpBuildingData::ProduceValidator gDamage(KindDamage);
ICmpBuildingData::ProduceValidator gConstructionProp(KindConstructionProp);
ICmpBuildingData::ProduceValidator gDestructionProp(KindDestructionProp);
ICmpBuildingData::ProduceValidator gProduceDatablock(KindProduceDatablock);
ICmpBuildingData::ProduceValidator gProduceTime(KindProduceTime);
ICmpBuildingData::ProduceValidator gProducePoint(KindProducePoint);
ICmpBuildingData::ProduceValidator gProduceRates(KindProduceRates);
ICmpBuildingData::WorkValidator gWorkItem(KindWorkItem);
ICmpBuildingData::WorkValidator gWorkAnimation(KindWorkAnimation);
ICmpBuildingData::PlacementValidator gPlacement(0);

// typePtr is the address of the field, and the field itself holds a string pointer, hence the
// extra dereference. A null field becomes "" so that the parsers can scan the result without a
// check.
const char* Text(const void* typePtr)
{
   const StringTableEntry text = *static_cast<const StringTableEntry*>(typePtr);
   return text ? text : "";
}

// The first word of text (at most 255 characters) and the rest after it.
const char* SplitWord(const char* text, char (&word)[256])
{
   // Blank text makes dSscanf store nothing, so the word is cleared first; SetProduceRates passes
   // in an uninitialised array.
   word[0] = '\0';
   dSscanf(text, "%255s", word);
   const char* rest = text;
   // The rest is found by walking the text, not by adding the length of word, so leading spaces
   // and a word cut at 255 characters are still skipped whole. "  wheat 1 2" gives "wheat" and " 1
   // 2".
   while (*rest && std::isspace(static_cast<unsigned char>(*rest)))
      rest++;
   while (*rest && !std::isspace(static_cast<unsigned char>(*rest)))
      rest++;
   return rest;
}

} // namespace

// out is written on both paths: a blank name, an unknown name or an object of another class sets
// it to null. The lookup happens at the time of the call, so the named object must already exist.
bool FindGameObjData(const char* name, KVGameObjData*& out)
{
   out = name && *name ? dynamic_cast<KVGameObjData*>(Sim::findObject(name)) : nullptr;
   return out != nullptr;
}

//------------------------------------------------------------------------------------------
// Validators

void ICmpBuildingData::FlagValidator::validateType(SimObject* object, void* typePtr)
{
   ICmpBuildingData* data = dynamic_cast<ICmpBuildingData*>(object);
   if (!data)
      return;
   // Only this validator's bit changes, which lets the five flag fields be assigned in any order.
   // A flag that is never assigned keeps the default set in the header.
   if (dAtob(Text(typePtr)))
      data->flags |= U32(bit);
   else
      data->flags &= ~U32(bit);
}

// The kind also decides how typePtr is read: as a string field for the named cases, as a
// Vector<S32> for the eight resource lists. A field registered with a validator of the wrong group
// would have its memory misread.
void ICmpBuildingData::ProduceValidator::validateType(SimObject* object, void* typePtr)
{
   ICmpBuildingData* data = dynamic_cast<ICmpBuildingData*>(object);
   if (!data)
      return;
   switch (kind) {
   case KindDamage: data->AddDamageLevel(Text(typePtr)); break;
   case KindConstructionProp: data->AddProp(false, Text(typePtr)); break;
   case KindDestructionProp: data->AddProp(true, Text(typePtr)); break;
   case KindProduceDatablock: data->SetProduceDatablock(Text(typePtr)); break;
   case KindProduceTime: data->SetProduceTimes(Text(typePtr)); break;
   case KindProducePoint: data->AddProducePoint(Text(typePtr)); break;
   case KindProduceRates: data->SetProduceRates(Text(typePtr)); break;
   // Kinds outside the resource range are ignored, so a new text kind needs its own case above.
   default:
      if (kind >= KindProduceGold && kind <= KindConsumeFood)
         data->FillLevels(*static_cast<Vector<S32>*>(typePtr));
      break;
   }
}

// Anything other than KindWorkItem is taken as an animation, so a third work kind would need a
// branch here.
void ICmpBuildingData::WorkValidator::validateType(SimObject* object, void* typePtr)
{
   ICmpBuildingData* data = dynamic_cast<ICmpBuildingData*>(object);
   if (!data)
      return;
   if (kind == KindWorkItem)
      data->AddWorkItem(Text(typePtr));
   else
      data->AddWorkAnimation(Text(typePtr));
}

void ICmpBuildingData::PlacementValidator::validateType(SimObject* object, void* typePtr)
{
   if (ICmpBuildingData* data = dynamic_cast<ICmpBuildingData*>(object))
      data->AddSnapPlacements(Text(typePtr));
}

//------------------------------------------------------------------------------------------
// Datablock

IMPLEMENT_CO_DATABLOCK(ICmpBuildingData);
// CCmpBuildingData adds no fields. The validators cast to ICmpBuildingData, which accepts this
// derived class as well.
IMPLEMENT_CO_DATABLOCK(CCmpBuildingData);

// These three strings start as the interned empty string and can be read without a null check. The
// other string fields stay null until assigned, which is why the validators go through Text.
ICmpBuildingData::ICmpBuildingData()
{
   const StringTableEntry empty = StringTable->insert("", true);
   workGatherMount = workerAI = workUniform = empty;
}

// Fields added with addField are stored as given, while addFieldV also runs a parser. For the
// parsed text fields the useful result is therefore in the lists or flags; the field itself shows
// just the last text.
void ICmpBuildingData::initPersistFields()
{
   Parent::initPersistFields();
   typedef ICmpBuildingData D;
   addFieldV("snapPlacement", TypeString, Offset(snapPlacement, D), &gPlacement,
             "Names of the game-object datablocks the building must be placed on.");
   addField("snapRadius", TypeF32, Offset(snapRadius, D), "Radius within which the building snaps.");
   addField("hiderMax", TypeS32, Offset(hiderMax, D), "Most hiders.");
   addField("tenantMax", TypeS32, Offset(tenantMax, D), "Most tenants.");
   addField("employeeMax", TypeS32, Offset(employeeMax, D), "Most employees.");
   addField("door", TypePoint3F, Offset(door, D), "Door offset in the building's own frame.");
   addField("repairTime", TypeF32, Offset(repairTime, D), "Length of one repair time slice.");
   addField("repairAmount", TypeF32, Offset(repairAmount, D), "Health repaired per slice.");
   addField("repairGold", TypeF32, Offset(repairGold, D), "Gold spent per repair tick.");
   addField("repairWood", TypeF32, Offset(repairWood, D), "Wood spent per repair tick.");
   addField("workGatherMount", TypeString, Offset(workGatherMount, D),
            "Item mounted on gathering employees.");
   addField("workerAI", TypeString, Offset(workerAI, D), "AI component that workers use.");
   addField("produceType", TypeS32, Offset(produceType, D), "Resource code that produce entries produce.");
   addFieldV("addProduceDatablock", TypeString, Offset(addProduceDatablock, D), &gProduceDatablock,
             "produce name, datablock name");
   addFieldV("addProduceTime", TypeString, Offset(addProduceTime, D), &gProduceTime,
             "produce name, production time, growth time, fade time");
   addFieldV("addProducePoint", TypeString, Offset(addProducePoint, D), &gProducePoint,
             "produce name, x, y, z, optional rotation");
   addFieldV("addProduceRates", TypeString, Offset(addProduceRates, D), &gProduceRates,
             "produce name, then one rate per employment level");
   addField("produceTime", TypeF32, Offset(produceTime, D), "Seconds between production updates.");
   addFieldV("produceGold", TypeS32Vector, Offset(produceGold, D), &gProduceLists[0], "Gold per level.");
   addFieldV("produceWood", TypeS32Vector, Offset(produceWood, D), &gProduceLists[1], "Wood per level.");
   addFieldV("produceWater", TypeS32Vector, Offset(produceWater, D), &gProduceLists[2], "Water per level.");
   addFieldV("produceFood", TypeS32Vector, Offset(produceFood, D), &gProduceLists[3], "Food per level.");
   addFieldV("consumeGold", TypeS32Vector, Offset(consumeGold, D), &gProduceLists[4], "Gold used per level.");
   addFieldV("consumeWood", TypeS32Vector, Offset(consumeWood, D), &gProduceLists[5], "Wood used per level.");
   addFieldV("consumeWater", TypeS32Vector, Offset(consumeWater, D), &gProduceLists[6],
             "Water used per level.");
   addFieldV("consumeFood", TypeS32Vector, Offset(consumeFood, D), &gProduceLists[7], "Food used per level.");
   addFieldV("damageData", TypeString, Offset(damageData, D), &gDamage, "percent, happiness, skin name");
   addFieldV("constructionProp", TypeString, Offset(constructionProp, D), &gConstructionProp,
             "x, y, rotation, scale, file, optional level");
   addFieldV("destructionProp", TypeString, Offset(destructionProp, D), &gDestructionProp,
             "x, y, rotation, scale, file, optional level");
   addField("workUniform", TypeString, Offset(workUniform, D), "Texture put on an employed settler.");
   addFieldV("workItem", TypeString, Offset(workItem, D), &gWorkItem, "itemName mountNumber");
   addFieldV("workAnimation", TypeString, Offset(workAnimation, D), &gWorkAnimation, "One animation name.");
   addField("facingDir", TypeS32, Offset(facingDir, D), "Starting direction: -1 left, 0 centre, 1 right.");
   addField("buildHappiness", TypeF32Vector, Offset(buildHappiness, D),
            "Happiness per number of buildings of this kind already built.");
   // These five are strings, not bools, so that the validator can fold them into flags. An
   // unassigned field is null even where its flag is on by default, so code should ask HasFlag.
   addFieldV("flammable", TypeString, Offset(flammable, D), &gFlammable, "The building can catch fire.");
   addFieldV("vulnerable", TypeString, Offset(vulnerable, D), &gVulnerable, "Disasters damage the building.");
   addFieldV("produceSelect", TypeString, Offset(produceSelect, D), &gProduceSelect,
             "The player selects what the building produces.");
   addFieldV("canWalkTo", TypeString, Offset(canWalkTo, D), &gCanWalkTo, "Settlers can be sent to it.");
   addFieldV("canLocate", TypeString, Offset(canLocate, D), &gCanLocate, "The locator button finds it.");
}

// The stream carries no field names, so unpackData must read the same values, with the same types
// and in the same order. A field added to one has to be added to the other.
void ICmpBuildingData::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->write(hiderMax);
   stream->write(tenantMax);
   stream->write(employeeMax);
}

void ICmpBuildingData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   stream->read(&hiderMax);
   stream->read(&tenantMax);
   stream->read(&employeeMax);
}

//------------------------------------------------------------------------------------------
// Parsers

void ICmpBuildingData::FillLevels(Vector<S32>& list) const
{
   // Fits a list to one value for each level from 0 to employeeMax. With employeeMax 3, {10, 20}
   // becomes {10, 20, 20, 20}, an empty list becomes four zeros, and a list of six is cut to four.
   // A negative employeeMax counts as 0. Raising employeeMax later does not refit the list, and
   // the lookups then find it too short.
   const S32 wanted = (employeeMax < 0 ? 0 : employeeMax) + 1;
   const S32 given = S32(list.size());
   if (given > wanted) {
      list.setSize(wanted);
      return;
   }
   const S32 last = given > 0 ? list[given - 1] : 0;
   for (S32 i = given; i < wanted; i++)
      list.push_back(last);
}

// Values missing from the end of the text keep the zeros of DamageLevel. Levels may be added in
// any order because LevelFor searches them all.
void ICmpBuildingData::AddDamageLevel(const char* text)
{
   DamageLevel level;
   char skin[256] = {};
   dSscanf(text, "%g %g %255s", &level.percent, &level.happiness, skin);
   // skin is a stack buffer, so the name is interned to give the stored entry a pointer that
   // outlives this call.
   level.skin = StringTable->insert(skin, true);
   damageLevels.push_back(level);
}

// The scan stops at the first value it can't read and leaves the later ones at their defaults, so
// leaving out the level gives level 0. The file name ends at the first space.
void ICmpBuildingData::AddProp(bool destruction, const char* text)
{
   BuildingPropEntry entry;
   char file[256] = {};
   dSscanf(text, "%g %g %g %g %255s %d", &entry.x, &entry.y, &entry.rotation, &entry.scale, file,
           &entry.level);
   entry.file = StringTable->insert(file, true);
   (destruction ? destructionProps : constructionProps).push_back(entry);
}

void ICmpBuildingData::AddWorkItem(const char* text)
{
   workItems.Add(text);
}

// The whole text is one name, spaces included. Adding a name twice is kept, and makes
// GetWorkAnimation pick it more often.
void ICmpBuildingData::AddWorkAnimation(const char* text)
{
   workAnimations.push_back(StringTable->insert(text, true));
}

void ICmpBuildingData::AddSnapPlacements(const char* text)
{
   std::istringstream words(text);
   std::string word;
   while (words >> word) {
      // Names that don't resolve are skipped without a message, so an index counts the datablocks
      // found, not the words written. Repeated assignments append.
      KVGameObjData* data = nullptr;
      if (FindGameObjData(word.c_str(), data))
         snapPlacements.push_back(data);
   }
}

// Lets the four produce parsers run in any order for one name, as the first to arrive creates the
// entry. The map orders keys by case, so the search compares them one by one; "Wheat" and "wheat"
// share an entry under the spelling used first. Later insertions leave the returned reference
// valid, as std::map doesn't move its elements.
ICmpBuildingData::ProduceEntry& ICmpBuildingData::ProduceNamed(const char* name)
{
   for (auto& entry : produceEntries)
      if (dStricmp(entry.first.c_str(), name) == 0)
         return entry.second;
   ProduceEntry& entry = produceEntries[name];
   entry.datablock = StringTable->insert("", true);
   return entry;
}

void ICmpBuildingData::SetProduceDatablock(const char* text)
{
   char name[256] = {};
   char datablock[256] = {};
   dSscanf(text, "%255s %255s", name, datablock);
   ProduceNamed(name).datablock = StringTable->insert(datablock, true);
}

// All three times are overwritten, so "wheat 10" sets production to 10 and puts growth and fade
// back to 0.
void ICmpBuildingData::SetProduceTimes(const char* text)
{
   char name[256] = {};
   F32 times[3] = {0.0f, 0.0f, 0.0f};
   dSscanf(text, "%255s %g %g %g", name, &times[0], &times[1], &times[2]);
   ProduceEntry& entry = ProduceNamed(name);
   entry.productionTime = times[0];
   entry.growthTime = times[1];
   entry.fadeTime = times[2];
}

void ICmpBuildingData::AddProducePoint(const char* text)
{
   char name[256] = {};
   ProducePoint point;
   // The -1 survives the scan when no rotation is given, and a negative rotation means a random
   // one. "wheat 1 2 0" sets randomRotation to 1; "wheat 1 2 0 90" sets it to 0 and keeps 90.
   point.rotation = -1.0f;
   dSscanf(text, "%255s %g %g %g %g", name, &point.x, &point.y, &point.z, &point.rotation);
   point.randomRotation = point.rotation < 0.0f ? 1 : 0;
   ProduceNamed(name).points.push_back(point);
}

void ICmpBuildingData::SetProduceRates(const char* text)
{
   char name[256];
   std::istringstream words(SplitWord(text, name));
   Vector<S32> rates;
   std::string word;
   while (words >> word)
      rates.push_back(dAtoi(word.c_str()));
   // Replaces earlier rates, unlike points, which accumulate. Rates are not padded by FillLevels,
   // so the text must give employeeMax + 1 numbers for GetProductionList to accept them.
   ProduceNamed(name).rates = rates;
}

//------------------------------------------------------------------------------------------
// Lookups

const Vector<S32>* ICmpBuildingData::GetProductionList(S32 code, const char* produceName) const
{
   // A produce name selects that entry's rates, and code must then equal produceType. Without a
   // name, code picks one of the building's own lists.
   const Vector<S32>* list = nullptr;
   if (produceName && *produceName) {
      const ProduceEntry* entry = FindProduce(produceName);
      if (entry && code == produceType)
         list = &entry->rates;
   } else {
      switch (code) {
      case 1: list = &produceGold; break;
      case 2: list = &produceWood; break;
      case 3: list = &produceWater; break;
      case 4: list = &produceFood; break;
      default: break;
      }
   }
   // A list counts when it covers levels 0 to employeeMax, so a caller may index it with such a
   // level unchecked. An unassigned list is empty and gives null.
   return list && S32(list->size()) > employeeMax ? list : nullptr;
}

namespace {

const Vector<S32>* ConsumptionOf(const ICmpBuildingData& data, S32 code)
{
   switch (code) {
   case 1: return &data.consumeGold;
   case 2: return &data.consumeWood;
   case 3: return &data.consumeWater;
   case 4: return &data.consumeFood;
   default: return nullptr;
   }
}

} // namespace

const Vector<S32>* ICmpBuildingData::GetConsumptionList(S32 code) const
{
   const Vector<S32>* list = ConsumptionOf(*this, code);
   return list && S32(list->size()) > employeeMax ? list : nullptr;
}

S32 ICmpBuildingData::ListValue(const Vector<S32>* list, S32 level) const
{
   // The empty test must come first because last() needs an element.
   if (!list || list->empty())
      return 0;
   // Levels past the end use the last value, and this is decided before the employeeMax test
   // below. With {2, 4, 6} and employeeMax 2, level 1 gives 4, level 5 gives 6 and level -1 gives
   // 0.
   if (level >= S32(list->size()))
      return list->last();
   if (level < 0)
      return 0;
   return S32(list->size()) > employeeMax ? (*list)[level] : 0;
}

S32 ICmpBuildingData::GetProductionValue(S32 code, const char* produceName, S32 level) const
{
   return ListValue(GetProductionList(code, produceName), level);
}

// Passes the list on without the length test of GetConsumptionList; ListValue applies its own
// rules and turns the null of an unknown code into 0.
S32 ICmpBuildingData::GetConsumptionValue(S32 code, S32 level) const
{
   return ListValue(ConsumptionOf(*this, code), level);
}

namespace {

// Picks the lowest threshold that is still at or above percent. With thresholds 25, 50 and 100, a
// percent of 30 picks 50 and exactly 25 picks 25, while 110 finds none and returns null. Of two
// equal thresholds the first added wins.
const ICmpBuildingData::DamageLevel* LevelFor(const Vector<ICmpBuildingData::DamageLevel>& levels,
                                              F32 percent)
{
   const ICmpBuildingData::DamageLevel* best = nullptr;
   for (const ICmpBuildingData::DamageLevel& level : levels)
      if (level.percent >= percent && (!best || level.percent < best->percent))
         best = &level;
   return best;
}

} // namespace

const char* ICmpBuildingData::GetDamageTexture(F32 percent) const
{
   const DamageLevel* level = LevelFor(damageLevels, percent);
   return level && level->skin ? level->skin : "";
}

F32 ICmpBuildingData::GetDamageHappiness(F32 percent) const
{
   const DamageLevel* level = LevelFor(damageLevels, percent);
   return level ? level->happiness : 0.0f;
}

F32 ICmpBuildingData::GetBuildHappiness(S32 index) const
{
   return index >= 0 && index < S32(buildHappiness.size()) ? buildHappiness[index] : 0.0f;
}

// Sums entries 0 to count inclusive, stopping at the end of the list. With {5, 3, 1}, a count of 1
// gives 8, a count of 9 also gives 9, and a negative count gives 0.
F32 ICmpBuildingData::GetMaxBuildHappiness(S32 count) const
{
   F32 sum = 0.0f;
   for (S32 i = 0; i <= count && i < S32(buildHappiness.size()); i++)
      sum += buildHappiness[i];
   return sum;
}

namespace {

// The shared bounds check of the prop getters. The pointer leads into the vector, so it must not
// be kept across a later AddProp.
const ICmpBuildingData::BuildingPropEntry* PropAt(const Vector<ICmpBuildingData::BuildingPropEntry>& props,
                                                  S32 index)
{
   return index >= 0 && index < S32(props.size()) ? &props[index] : nullptr;
}

} // namespace

String ICmpBuildingData::GetPropOffset(bool destruction, S32 index) const
{
   const BuildingPropEntry* prop = PropAt(GetProps(destruction), index);
   char text[64];
   dSprintf(text, sizeof(text), "%g %g", prop ? prop->x : 0.0f, prop ? prop->y : 0.0f);
   return String(text);
}

F32 ICmpBuildingData::GetPropRotation(bool destruction, S32 index) const
{
   const BuildingPropEntry* prop = PropAt(GetProps(destruction), index);
   return prop ? prop->rotation : 0.0f;
}

// A missing prop reports scale 1, where the other numeric getters report 0.
F32 ICmpBuildingData::GetPropScale(bool destruction, S32 index) const
{
   const BuildingPropEntry* prop = PropAt(GetProps(destruction), index);
   return prop ? prop->scale : 1.0f;
}

const char* ICmpBuildingData::GetPropFile(bool destruction, S32 index) const
{
   const BuildingPropEntry* prop = PropAt(GetProps(destruction), index);
   return prop && prop->file ? prop->file : "";
}

S32 ICmpBuildingData::GetPropLevel(bool destruction, S32 index) const
{
   const BuildingPropEntry* prop = PropAt(GetProps(destruction), index);
   return prop ? prop->level : 0;
}

const ICmpBuildingData::WorkItem* ICmpBuildingData::GetWorkItem(S32 index, S32 gender) const
{
   return workItems.Find(index, gender);
}

const char* ICmpBuildingData::GetWorkItemName(S32 index, S32 gender) const
{
   return workItems.NameOf(index, gender);
}

S32 ICmpBuildingData::GetWorkItemMount(S32 index, S32 gender) const
{
   return workItems.MountOf(index, gender);
}

// Picks at random on each call, so a caller that needs the same animation again must keep the
// result. randI includes both ends, hence the size minus 1, and the empty test keeps that range
// valid.
const char* ICmpBuildingData::GetWorkAnimation() const
{
   if (workAnimations.empty())
      return "";
   return workAnimations[gRandGen.randI(0, S32(workAnimations.size()) - 1)];
}

KVGameObjData* ICmpBuildingData::GetSnapPlacementData(S32 index) const
{
   return index >= 0 && index < S32(snapPlacements.size()) ? snapPlacements[index] : nullptr;
}

const ICmpBuildingData::ProduceEntry* ICmpBuildingData::FindProduce(const char* name) const
{
   if (!name)
      return nullptr;
   for (const auto& entry : produceEntries)
      if (dStricmp(entry.first.c_str(), name) == 0)
         return &entry.second;
   return nullptr;
}

// An entry made by another parser, such as AddProducePoint, has an empty datablock name. The
// result "" therefore doesn't tell an unknown produce from one with no datablock set.
const char* ICmpBuildingData::GetProduceDatablock(const char* name) const
{
   const ProduceEntry* entry = FindProduce(name);
   return entry && entry->datablock ? entry->datablock : "";
}

F32 ICmpBuildingData::GetProduceGrowth(const char* name) const
{
   const ProduceEntry* entry = FindProduce(name);
   return entry ? entry->growthTime : 0.0f;
}

F32 ICmpBuildingData::GetProduceFade(const char* name) const
{
   const ProduceEntry* entry = FindProduce(name);
   return entry ? entry->fadeTime : 0.0f;
}

S32 ICmpBuildingData::GetProducePointCount(const char* name) const
{
   const ProduceEntry* entry = FindProduce(name);
   return entry ? S32(entry->points.size()) : 0;
}

// The pointer stays usable until another point is added for the same produce, which may move the
// vector's storage.
const ICmpBuildingData::ProducePoint* ICmpBuildingData::GetProducePoint(const char* name, S32 index) const
{
   const ProduceEntry* entry = FindProduce(name);
   if (!entry || index < 0 || index >= S32(entry->points.size()))
      return nullptr;
   return &entry->points[index];
}

} // namespace KVG
