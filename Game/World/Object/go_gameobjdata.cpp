// The game object datablock: its fields, the validators that parse the "add" fields, its
// accessors and its network transfer.

#include "Game/World/Object/go_gameobjdata.h"

#include <cstring>
#include <string>

#include "Game/World/Object/go_sightgrid.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/console/console.h"
#include "engine/console/typeValidators.h"
#include "engine/core/bitStream.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "src/xmlNode.h"
#include "src/xmlSettings.h"

namespace KVG {

// Registers the class with the console, so that scripts can declare datablocks of this type and
// the engine can create one by class name.
IMPLEMENT_CO_DATABLOCK(KVGameObjData);

namespace {

// Printed when a validator runs on an object of another class. FootPrintValidator uses it in each
// mode, and the audioList validator shares it through reportOtherClasses.
constexpr const char* kNotGameObjData =
   "KVGameObjData::footPrintValidator::validateType - error: object data is not of type KVGameObjData.";
// Printed by SetFootprintRow and BindFootprintTexture when the integer list they are given holds
// no values at all.
constexpr const char* kNoIntList =
   "KVGameObjData::footPrintValidator::validateType - error: m_fpDummy is not valid.";
// Printed by BindFootprintTexture for a list that is not empty but does not hold exactly a code
// and a texture.
constexpr const char* kBindNeedsTwo =
   "KVGameObjData::footPrintValidator::validateType - error: m_fpDummy must be of size 2 to bind a texture.";

// The engine classes of effectron and light datablocks (the effects and lighting kits).
constexpr const char* kEffectronDataClass = "afxEffectronData";
// AddEffect and AddLight compare classes by these names through the console class system, so this
// code needs no header of either kit. The strings must match the registered class names.
constexpr const char* kLightDataClass = "sgLightObjectData";

// Width-limited word scans write into buffers of this size.
constexpr size_t kWordSize = 256;

// Narrower than dIsspace, which AddAudioList uses around the list name: a carriage return, for
// example, does not end a word here and stays part of it.
bool isWordBreak(char c)
{
   return c == ' ' || c == '\t' || c == '\n';
}

// The words of a text split at blank, tab and newline.
Vector<std::string> splitWords(const char* text)
{
   // The words are copies, so they outlive the text but not this vector. Callers that keep a word
   // put it in the string table first.
   Vector<std::string> words;
   if (!text)
      return words;
   const char* at = text;
   while (*at) {
      // Both inner loops test for the terminator as well, so neither can run past the end of the
      // text.
      while (*at && isWordBreak(*at))
         at++;
      const char* start = at;
      while (*at && !isWordBreak(*at))
         at++;
      // Trailing blanks leave start equal to at, and no empty word is stored: " a  b " gives "a"
      // and "b", and a text of blanks alone gives an empty list.
      if (at > start)
         words.push_back(std::string(start, size_t(at - start)));
   }
   return words;
}

// A datablock of that name whose class is the named engine class (or one derived from it).
SimDataBlock* findDataBlockOfClass(const char* name, const char* className)
{
   if (!name || !*name)
      return nullptr;
   // The lookup is by name alone, so a datablock of an unrelated class can be found here. The
   // class test below turns that case into null, and callers treat it the same as an unknown name.
   SimDataBlock* db = Sim::findDataBlock(name);
   return db && db->isMemberOfClass(className) ? db : nullptr;
}

// Gives null for a null object as well as for an object of another class, so the validators need
// this one test before they touch the datablock.
KVGameObjData* asGameObjData(SimObject* object)
{
   return dynamic_cast<KVGameObjData*>(object);
}

// typePtr is the address of the field's storage, not the text itself, hence the extra dereference.
// A null entry, such as the initial sightGridPath, becomes an empty text so that the adders get a
// valid pointer.
const char* scratchText(void* typePtr)
{
   const char* text = *static_cast<StringTableEntry*>(typePtr);
   return text ? text : "";
}

//------------------------------------------------------------------------------------------
// Validators

class CmpValidator final : public TypeValidator
{
public:
   // The console has already written the assigned text into the field when it calls the validator.
   // The component is therefore added first and the scratch field cleared afterwards; the other
   // way round the name would be lost before it was read.
   void validateType(SimObject* object, void* typePtr) override
   {
      if (KVGameObjData* db = asGameObjData(object)) {
         db->AddComponentData(scratchText(typePtr));
         db->ClearScratch();
      }
   }
};

// Hands the text assigned to a field to one adder of the datablock.
class TextAdderValidator final : public TypeValidator
{
public:
   using Adder = void (KVGameObjData::*)(const char*);
   // The adder is a pointer to a member function, so one class serves each text field and the
   // instances differ only in the method they call. Reporting is off by default, which makes an
   // object of another class pass without a message.
   explicit TextAdderValidator(Adder adder, bool reportOtherClasses = false)
      : adder(adder), reportOtherClasses(reportOtherClasses)
   {
   }

   void validateType(SimObject* object, void* typePtr) override
   {
      KVGameObjData* db = asGameObjData(object);
      if (!db) {
         if (reportOtherClasses)
            Con::errorf("%s", kNotGameObjData);
         return;
      }
      (db->*adder)(scratchText(typePtr));
   }

private:
   Adder adder;
   bool reportOtherClasses;
};

// Serves the footprint fields, whose storage differs in type. The mode decides how typePtr may be
// read, so an instance must be attached only to a field that fits its mode.
class FootPrintValidator final : public TypeValidator
{
public:
   enum Mode
   {
      Resize = 0,
      SetRow = 1,
      BindTexture = 2,
   };
   explicit FootPrintValidator(Mode m) : mode(m) {}

   void validateType(SimObject* object, void* typePtr) override
   {
      KVGameObjData* db = asGameObjData(object);
      if (!db) {
         Con::errorf("%s", kNotGameObjData);
         return;
      }
      // Resize ignores typePtr, because its three fields are a single S32, another S32 and a
      // Point2I. ResizeFootprint reads the whole footprintSize instead. The other two modes need a
      // field of type Vector<S32>, which scratchInts is.
      switch (mode) {
      case Resize: db->ResizeFootprint(); break;
      case SetRow: db->SetFootprintRow(*static_cast<Vector<S32>*>(typePtr)); break;
      case BindTexture: db->BindFootprintTexture(*static_cast<Vector<S32>*>(typePtr)); break;
      }
   }

private:
   Mode mode;
};

// One instance per field: a validator carries its field's name. They live for the process,
// since the class's fields may be registered again after a console restart.
CmpValidator gCmpValidator;
TextAdderValidator gHotSpotValidator(&KVGameObjData::AddHotSpot);
// These three do the same work but must stay separate objects, one for each of the fields
// footprintXSize, footprintYSize and footprintSize.
FootPrintValidator gFootprintXValidator(FootPrintValidator::Resize);
FootPrintValidator gFootprintYValidator(FootPrintValidator::Resize);
FootPrintValidator gFootprintSizeValidator(FootPrintValidator::Resize);
FootPrintValidator gFootprintRowValidator(FootPrintValidator::SetRow);
FootPrintValidator gFootprintBindValidator(FootPrintValidator::BindTexture);
// The one text validator that reports an object of another class.
TextAdderValidator gSoundValidator(&KVGameObjData::AddAudioList, true);
TextAdderValidator gEffectValidator(&KVGameObjData::AddGameEffect);
TextAdderValidator gMountValidator(&KVGameObjData::AddMount);
TextAdderValidator gMountEffectValidator(&KVGameObjData::AddEffect);
TextAdderValidator gMountLightValidator(&KVGameObjData::AddLight);
TextAdderValidator gSightValidator(&KVGameObjData::AddSightGrid);
TextAdderValidator gIdleValidator(&KVGameObjData::AddIdle);

} // namespace

//------------------------------------------------------------------------------------------
// Construction and fields

KVGameObjData::KVGameObjData()
   : boundingBox(5.0f, 5.0f, 5.0f), nameKey(StringTable->insert("")), aicmd_tar(StringTable->insert("")),
     aicmd(StringTable->insert("")), portraitAnimations(StringTable->insert("")),
     portraitImage(StringTable->insert("")), portraitImageMale(StringTable->insert("")),
     portraitImageFemale(StringTable->insert("")), portraitImageNeutral(StringTable->insert("")),
     scratch(StringTable->insert("")), sightGridPath(nullptr), canDamageText(StringTable->insert(""))
{
   // Objects can be damaged unless the datablock turns canDamage off. The flag holds the state;
   // canDamageText only gives the field an address to register.
   SetFlag(FlagCanDamage);
}

// SightGrid is a complete type here through go_sightgrid.h, which destroying the grid owned by
// sightGrid requires.
KVGameObjData::~KVGameObjData() = default;

// The "add" fields do not keep a list in the field itself. Most share the one scratch string, and
// each assignment runs a validator that appends to the real container, so a datablock may assign
// the same field many times. The order of assignments is the order of the entries, which the index
// accessors rely on.
void KVGameObjData::initPersistFields()
{
   Parent::initPersistFields();

   addGroup("KVGameObjData General");
   addField("boundingBox", TypePoint3F, Offset(boundingBox, KVGameObjData),
            "Width, depth, and height (respectively) of collision bounding box");
   addField("objTileOffset", TypePoint2F, Offset(objTileOffset, KVGameObjData),
            "This is the offset from the actual object's origin to where it will be displayed (to fit the "
            "object grid) in world coordinates.");
   addField("snapGrid", TypeS32, Offset(snapGrid, KVGameObjData),
            "Used to set the way the object snaps to the grid when it is attached to the cursor (defaults to "
            "$SnapGrid::Detail)");
   // Each assignment names one component datablock. It has to exist by then, since
   // AddComponentData looks it up at once and skips a name it cannot find.
   addFieldV("addCmpData", TypeString, Offset(scratch, KVGameObjData), &gCmpValidator,
             "Adds a component to a list of components that will be loaded into the game object.");
   addField("happyCount", TypeS32, Offset(happyCount, KVGameObjData), "Sets the total happiness change");
   addField("happyTime", TypeF32, Offset(happyTime, KVGameObjData),
            "Sets the total time over which happiness will be changed");
   addField("happyInc", TypeS32, Offset(happyInc, KVGameObjData),
            "Sets the number of happy increments over the total time");
   addField("nameKey", TypeString, Offset(nameKey, KVGameObjData),
            "This specifies the list to choose from the generate a name for the object.");
   addField("aicmd_tar", TypeString, Offset(aicmd_tar, KVGameObjData),
            "This specifies the AI command for an external entity to execute when told to interact with this "
            "object.");
   addField("aicmd", TypeString, Offset(aicmd, KVGameObjData),
            "This specifies the AI command for this object's AI to execute when an external entity is told "
            "to interact with this object.");
   addField("staticHotSpots", TypeBool, Offset(staticHotSpots, KVGameObjData));
   addField("isTrack", TypeBool, Offset(isTrack, KVGameObjData),
            "TRUE, if the object's first hotspot is to be used as a way point for trains.");
   addField("isTrainStop", TypeBool, Offset(isTrainStop, KVGameObjData),
            "TRUE, if the object's serves as a train stop.");
   endGroup("KVGameObjData General");

   addFieldV("addGameEffect", TypeString, Offset(scratch, KVGameObjData), &gEffectValidator);
   addField("smallMinimapIcon", TypeBool, Offset(smallMinimapIcon, KVGameObjData),
            "This tells this object to use the smaller icon size if one is available when rendering the "
            "object on the minimap.");

   addGroup("KVGameObjData Stat Fields");
   // Reads and writes go through the two static functions, so the script sees the flag's value and
   // not the text stored at this offset.
   addProtectedField("canDamage", TypeString, Offset(canDamageText, KVGameObjData), &setCanDamage,
                     &getCanDamage, 1, nullptr, "Sets if this unit type can be damaged");
   endGroup("KVGameObjData Stat Fields");

   addFieldV(
      "addIdle", TypeString, Offset(scratch, KVGameObjData), &gIdleValidator,
      "For each string, the first is the animation tag, followed by prop and mount point location pairs.");
   addField("sightRange", TypeF32, Offset(sightRange, KVGameObjData),
            "Sets the sight range for a game object");
   // Uses sightGridPath instead of the shared scratch string, because the path must survive:
   // packData sends it so that the receiver can read the grid for itself. The case-preserving type
   // keeps the path as written.
   addFieldV("addSightGrid", TypeCaseString, Offset(sightGridPath, KVGameObjData), &gSightValidator,
             "Adds a sight range row to the sight range grid");

   addGroup("Object's Health");
   addField("healingRate", TypeF32, Offset(healingRate, KVGameObjData), "Sets the rate of healing.");
   addField("healthMax", TypeF32, Offset(healthMax, KVGameObjData),
            "Sets the max health that the object can have.");
   addField("healthExtent", TypePoint2I, Offset(healthExtent, KVGameObjData),
            "This represents the width and height of the health bar being rendered.");
   addField("healthScreenOffset", TypePoint2I, Offset(healthScreenOffset, KVGameObjData),
            "This is the screen position offset that the health bar will be rendered at.");
   addField("healthWorldOffset", TypePoint3F, Offset(healthWorldOffset, KVGameObjData),
            "This is the world position offset that is used to determine where the health bar is rendered.");
   addField("healthBBoxHeight", TypeBool, Offset(healthBBoxHeight, KVGameObjData),
            "When true, all health bar offsets are applied to the position at the top of the bounding box, "
            "instead of on the ground.");
   endGroup("Object's Health");

   addGroup("KVGameObjData Resource Cost");
   addField("goldCost", TypeS32, Offset(goldCost, KVGameObjData),
            "This is how much the object costs in gold to create.");
   addField("woodCost", TypeS32, Offset(woodCost, KVGameObjData),
            "This is how much the object costs in wood to create.");
   addField("waterCost", TypeS32, Offset(waterCost, KVGameObjData),
            "This is how much the object costs in water to create.");
   addField("foodCost", TypeS32, Offset(foodCost, KVGameObjData),
            "This is how much the object costs in food to create.");
   addField("peopleCost", TypeS32, Offset(peopleCost, KVGameObjData),
            "This is how much the object costs in people to create.");
   addField("happinessCost", TypeS32, Offset(happinessCost, KVGameObjData),
            "This is how much the object costs in happiness to create.");
   endGroup("KVGameObjData Resource Cost");

   addGroup("KVGameObjData Footprint");
   addField("footprintGrid", TypeS32, Offset(footprintGrid, KVGameObjData),
            "This sets how the footprint will be rendered (the grid it will be rendered to).");
   // The offset points at one half of footprintSize, so this field, the next one and footprintSize
   // itself all write the same storage and each triggers a resize with both sides.
   addFieldV("footprintXSize", TypeS32, Offset(footprintSize.x, KVGameObjData), &gFootprintXValidator,
             "Number of rows in the footprint");
   addFieldV("footprintYSize", TypeS32, Offset(footprintSize.y, KVGameObjData), &gFootprintYValidator,
             "Number of columns in the footprint");
   addFieldV("footprintSize", TypePoint2I, Offset(footprintSize, KVGameObjData), &gFootprintSizeValidator,
             "The number of detailed footprints in the x, y directions.");
   addField("footprintCenter", TypePoint2F, Offset(footprintCenter, KVGameObjData),
            "Sets the offset from the \"upper left\" corner of the footprint to where the center of the "
            "object is displayed.");
   // Shares scratchInts with bindFootprintTexture. The values are used up during the assignment,
   // so the next one may overwrite them. The footprint needs its size before this field is
   // assigned, because the row is checked against the current height.
   addFieldV("footprintSetRow", TypeS32Vector, Offset(scratchInts, KVGameObjData), &gFootprintRowValidator,
             "Fills in a row of the footprint. This string should be in the form 'row { v, v, v, ...}' where "
             "the number of v's is equal to the number of columns, or less, and the row is the row to set.");
   endGroup("KVGameObjData Footprint");

   addGroup("KVGameObjData Footprint-Texture Binding");
   addFieldV("bindFootprintTexture", TypeS32Vector, Offset(scratchInts, KVGameObjData),
             &gFootprintBindValidator, "Adds a texture to a footprint values for rendering purposes.");
   endGroup("KVGameObjData Footprint-Texture Binding");

   addFieldV(
      "addHotSpot", TypeString, Offset(scratch, KVGameObjData), &gHotSpotValidator,
      "Adds a new hot spot to the building. These are primarily used to place workers when they are busy.");
   addFieldV("addMount", TypeString, Offset(scratch, KVGameObjData), &gMountValidator,
             "Adds a mount object at a mount position, which will be used when the object is created");
   addFieldV("addEffect", TypeString, Offset(scratch, KVGameObjData), &gMountEffectValidator,
             "Adds an effectron datablock to the object, and the effect will be played for every object that "
             "uses that datablock when the object is created.");
   addFieldV("addLight", TypeString, Offset(scratch, KVGameObjData), &gMountLightValidator,
             "Adds a light datablock to the object, which is used to generate and place a light to move with "
             "the target object.  Lights attached to the datablock in this way are turned on and off through "
             "the light manager.");
   addField("portraitOffset", TypePoint3F, Offset(portraitOffset, KVGameObjData),
            "This sets the object's offset from the portrait camera to position the camera on a specific "
            "object target point.");
   addField("portraitRotation", TypeF32, Offset(portraitRotation, KVGameObjData),
            "This sets the object's rotation from the portrait camera to angle the camera at a specific "
            "direction.");
   addField("portraitHeight", TypeF32, Offset(portraitHeight, KVGameObjData),
            "This offsets the portrait camera's position away from the terrain, so the camera can take "
            "negative angles when looking at the object.");
   addField("portraitZoom", TypeF32, Offset(portraitZoom, KVGameObjData),
            "This is the portrait's camera's distance from the object.");
   addField("portraitAngle", TypeF32, Offset(portraitAngle, KVGameObjData),
            "This is the angle that the portrait camera makes with the ground plane (positive looks down, "
            "negative looks up, zero looks parallel).");
   addField("portraitFOV", TypeF32, Offset(portraitFOV, KVGameObjData),
            "This sets the portrait camera's field of view when targeting this object.");
   addField(
      "portraitTimeLow", TypeF32, Offset(portraitTimeLow, KVGameObjData),
      "This is the least amount of time that will pass before a portrait will perform an idle animation.");
   addField(
      "portraitTimeHigh", TypeF32, Offset(portraitTimeHigh, KVGameObjData),
      "This is the most amount of time that will pass before a portrait will perform an idle animation.");
   addField("portraitAnimations", TypeString, Offset(portraitAnimations, KVGameObjData),
            "This is a list of strings representing the different portrait animations that can beformed when "
            "a character is idle.");
   addField("portraitImage", TypeString, Offset(portraitImage, KVGameObjData),
            "The file location for the portrait image that should be used instead of the portrait camera.");
   addField("portraitImageMale", TypeString, Offset(portraitImageMale, KVGameObjData),
            "The file location for the portrait image of a male character that should be used instead of the "
            "portrait camera.");
   addField("portraitImageFemale", TypeString, Offset(portraitImageFemale, KVGameObjData),
            "The file location for the portrait image of a female character that should be used instead of "
            "the portrait camera.");
   addField("portraitImageNeutral", TypeString, Offset(portraitImageNeutral, KVGameObjData),
            "The file location for the portrait image of a character that is not on the player's team.");
   addField("heroPortraitOffset", TypePoint3F, Offset(heroPortraitOffset, KVGameObjData),
            "This sets the object's offset from the portrait camera to position the camera on a specific "
            "object target point.");
   addField("heroPortraitRotation", TypeF32, Offset(heroPortraitRotation, KVGameObjData),
            "This sets the object's rotation from the portrait camera to angle the camera at a specific "
            "direction.");
   addField("heroPortraitHeight", TypeF32, Offset(heroPortraitHeight, KVGameObjData),
            "This offsets the portrait camera's position away from the terrain, so the camera can take "
            "negative angles when looking at the object.");
   addField("heroPortraitZoom", TypeF32, Offset(heroPortraitZoom, KVGameObjData),
            "This is the portrait's camera's distance from the object.");
   addField("heroPortraitAngle", TypeF32, Offset(heroPortraitAngle, KVGameObjData),
            "This is the angle that the portrait camera makes with the ground plane (positive looks down, "
            "negative looks up, zero looks parallel).");
   addField("heroPortraitFOV", TypeF32, Offset(heroPortraitFOV, KVGameObjData),
            "This sets the portrait camera's field of view when targeting this object.");
   addField("detailLevel", TypeS32, Offset(detailLevel, KVGameObjData),
            "Set this to the minimum level of detail required to see this object.");
   addField("buildOver", TypeBool, Offset(buildOver, KVGameObjData),
            "When this flag is set to true, any object that is placed on top of this object's footprint will "
            "automatically remove the object underneath it.");
   addField("selectionIcon", TypeBool, Offset(selectionIcon, KVGameObjData),
            "This flag indicates that when this object obscures a player character, a selection arrow will "
            "appear.");
   addField(
      "removeHat", TypeBool, Offset(removeHat, KVGameObjData),
      "If true, the hat on this object will be removed on low detail settings (default); otherwise false.");
   addFieldV("audioList", TypeString, Offset(scratch, KVGameObjData), &gSoundValidator,
             "Adds sounds to an audio list in the form of: 'listName: clip0 clip1 ... clipN");
}

// Setter of the canDamage field. The text is parsed as a boolean and kept as a flag bit, and an
// object of another class is left alone.
bool KVGameObjData::setCanDamage(ConsoleObject* obj, const char* data)
{
   if (KVGameObjData* db = dynamic_cast<KVGameObjData*>(obj)) {
      if (dAtob(data))
         db->SetFlag(FlagCanDamage);
      else
         db->ClearFlag(FlagCanDamage);
   }
   // Returning false tells the console not to store the text in the field itself, as the flag
   // already holds the result.
   return false;
}

// Rebuilds the field's value from the flag, so it stays right when the flag is changed through
// SetFlag or ClearFlag. An object of another class reads as "0".
const char* KVGameObjData::getCanDamage(ConsoleObject* obj, const char*)
{
   const KVGameObjData* db = dynamic_cast<const KVGameObjData*>(obj);
   return db && db->CanDamage() ? "1" : "0";
}

// Runs once the datablock's fields have been assigned. Copying the centre here means that
// footprintCenter may be declared before or after the size and row fields.
bool KVGameObjData::preload(bool server, char errorBuffer[256])
{
   if (!Parent::preload(server, errorBuffer))
      return false;
   // The footprint's centre is the declared one.
   footprint.offsetX = footprintCenter.x;
   footprint.offsetY = footprintCenter.y;
   return true;
}

// Must write in exactly the order in which unpackData reads: the parent's data, the icon flag, the
// path flag, then the path if that flag was set. The bit stream carries no field names, so a
// change on one side alone shifts everything read after it.
void KVGameObjData::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->writeFlag(smallMinimapIcon);
   // writeFlag returns the flag it wrote, so the path follows only when there is one. A null or
   // empty path costs a single bit. The limit of 255 characters fits the receiver's 256-byte
   // buffer with its terminator.
   if (stream->writeFlag(sightGridPath && *sightGridPath))
      stream->writeString(sightGridPath, 255);
}

void KVGameObjData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   smallMinimapIcon = stream->readFlag();
   // The sight grid itself does not travel. The receiver gets the path and reads the rows from its
   // own XML settings, so both sides need the same entry at that path to end up with the same
   // grid.
   if (stream->readFlag()) {
      char path[256];
      stream->readString(path);
      // The local buffer ends with this block, so the path is moved to the string table, with its
      // case kept, before the member points to it.
      sightGridPath = StringTable->insert(path, true);
      // Built anew from the path: a second unpack must not append to the first.
      sightGrid.reset();
      ReadSightGrid(sightGridPath);
   }
}

//------------------------------------------------------------------------------------------
// Accessors

const char* KVGameObjData::GetPortraitImage(S32 index) const
{
   // Index 0 is the general image, 1 male, 2 female and 3 neutral. Any other index leaves the
   // pointer null and comes back as an empty text, so callers do not get null.
   StringTableEntry image = nullptr;
   switch (index) {
   case 0: image = portraitImage; break;
   case 1: image = portraitImageMale; break;
   case 2: image = portraitImageFemale; break;
   case 3: image = portraitImageNeutral; break;
   default: break;
   }
   return image ? image : "";
}

F32 KVGameObjData::GetRandomPortraitIdleTime() const
{
   // Draws a new time on each call from the range between the two fields, so the low time is
   // expected not to exceed the high one.
   return gRandGen.randF(portraitTimeLow, portraitTimeHigh);
}

const char* KVGameObjData::GetRandomPortraitAnimation() const
{
   const Vector<std::string> words = splitWords(portraitAnimations);
   if (words.empty())
      return "";
   // randI includes both ends, hence the minus one: three words give a pick of 0, 1 or 2. The
   // empty list has to be ruled out first, since it would give the range 0 to -1.
   const S32 pick = gRandGen.randI(0, S32(words.size()) - 1);
   // The word belongs to a vector that is destroyed on return. The string table's copy stays valid
   // for the caller.
   return StringTable->insert(words[U32(pick)].c_str(), true);
}

const char* KVGameObjData::GetRandomAudioClip(const char* listName) const
{
   if (!listName || !*listName)
      return nullptr;
   // The lists hold untyped pointers, and AddAudioList stores string table entries in them, which
   // makes the cast back to text correct.
   return static_cast<const char*>(audioLists.GetRandom(String(listName)));
}

// Returns 0 for an index out of range, which looks the same as a mount on slot 0. Callers that
// must tell them apart compare with GetMountCount first.
S32 KVGameObjData::GetMountSlot(S32 i) const
{
   return i >= 0 && i < GetMountCount() ? mounts[U32(i)].slot : 0;
}

const char* KVGameObjData::GetMountObject(S32 i) const
{
   if (i < 0 || i >= GetMountCount() || !mounts[U32(i)].imageName)
      return "";
   return mounts[U32(i)].imageName;
}

const char* KVGameObjData::GetIdleTag(S32 i) const
{
   if (i < 0 || i >= GetIdleCount() || !idles[U32(i)].tag)
      return "";
   return idles[U32(i)].tag;
}

F32 KVGameObjData::GetIdleTime(S32 i) const
{
   return i >= 0 && i < GetIdleCount() ? idles[U32(i)].time : 0.0f;
}

S32 KVGameObjData::GetIdlePropCount(S32 i) const
{
   return i >= 0 && i < GetIdleCount() ? S32(idles[U32(i)].props.size()) : 0;
}

const char* KVGameObjData::GetIdleProp(S32 i, S32 j) const
{
   // GetIdlePropCount returns 0 for a bad i, so this one test rejects a bad i as well as a bad j
   // before idles is indexed.
   if (j < 0 || j >= GetIdlePropCount(i))
      return "";
   const char* prop = idles[U32(i)].props[U32(j)].prop;
   return prop ? prop : "";
}

S32 KVGameObjData::GetIdleMountPosition(S32 i, S32 j) const
{
   if (j < 0 || j >= GetIdlePropCount(i))
      return 0;
   return idles[U32(i)].props[U32(j)].mountPosition;
}

// Maps a footprint cell code to its texture, with -1 for a code that has no binding.
S32 KVGameObjData::GetFootprintTexture(S32 code) const
{
   const auto it = textureBindings.find(code);
   return it == textureBindings.end() ? -1 : it->second;
}

// The reverse question to GetFootprintTexture. The bindings are keyed by code, so finding a
// texture means walking through them, and several codes may share one texture.
bool KVGameObjData::BindsFootprintTexture(S32 texture) const
{
   for (const auto& binding : textureBindings)
      if (binding.second == texture)
         return true;
   return false;
}

// Tells whether one of the added components provides the given interface. Each component's name is
// matched without regard to case against the table of component types, and the matching type's
// interface is compared with interfaceId.
bool KVGameObjData::HasComponentDataOf(S32 interfaceId) const
{
   for (const SimObjectId id : componentData) {
      // componentData holds ids, not pointers, so an object that has since been deleted, or one
      // that is not component data, resolves to null and is skipped.
      const IDataComponentData* data = Sim::findObject<IDataComponentData>(id);
      if (!data)
         continue;
      const char* kind = data->GetComponentName();
      for (S32 cid = 0; cid < NUM_COMPONENT_IDS; cid++)
         if (kind && dStricmp(kind, GetComponentTypeName(cid)) == 0 &&
             GetComponentInterface(cid) == interfaceId)
            return true;
   }
   return false;
}

// Takes a bit number, not a mask: bit 5 sets 0x20.
void KVGameObjData::SetFlag(U32 bit)
{
   // Shifting a 32-bit value by 32 or more is undefined, so larger numbers are ignored here and in
   // ClearFlag, and TestFlag reports them as not set.
   if (bit < 32)
      flags |= 1u << bit;
}

void KVGameObjData::ClearFlag(U32 bit)
{
   if (bit < 32)
      flags &= ~(1u << bit);
}

bool KVGameObjData::TestFlag(U32 bit) const
{
   return bit < 32 && (flags & (1u << bit)) != 0;
}

// The result points into gameEffects and belongs to the datablock, so the caller must not free it.
const KVGameObjData::GameEffect* KVGameObjData::FindGameEffect(const char* name) const
{
   if (!name || !*name)
      return nullptr;
   // The map is keyed by string table entries, as AddGameEffect inserts them. lookup does not add
   // the name, so asking for unknown effects does not grow the table, and a name the table has
   // never seen cannot be a key.
   StringTableEntry key = StringTable->lookup(name);
   if (!key)
      return nullptr;
   const auto it = gameEffects.find(key);
   return it == gameEffects.end() ? nullptr : &it->second;
}

//------------------------------------------------------------------------------------------
// What the validators do

void KVGameObjData::AddComponentData(const char* name)
{
   // An unknown name is dropped without a message. The class is not checked at this point;
   // HasComponentDataOf filters by type when it resolves the id. Adding the same name twice stores
   // its id twice.
   if (!name || !*name)
      return;
   if (SimDataBlock* db = Sim::findDataBlock(name))
      componentData.push_back(db->getId());
}

void KVGameObjData::AddHotSpot(const char* text)
{
   HotSpot spot;
   // Expects "x y angle". The result is not checked, so a hot spot is appended for every call, and
   // values missing from the text keep what HotSpot starts with.
   dSscanf(text ? text : "", "%f %f %f", &spot.x, &spot.y, &spot.angle);
   hotSpots.push_back(spot);
}

// Called after each change to footprintSize or to one of its halves, and always applies both
// sides.
void KVGameObjData::ResizeFootprint()
{
   // Negative sizes would wrap to enormous ones; sizes beyond the largest map mean nothing.
   auto side = [](S32 v) { return U32(v < 0 ? 0 : (v > MaxFootprintSide ? MaxFootprintSide : v)); };
   // The clamp works on the signed value before the conversion to U32: a size of (-3, 12) becomes
   // 0 by 12, given that 12 is within MaxFootprintSide. footprintSize itself keeps the value the
   // script assigned.
   footprint.Resize(side(footprintSize.x), side(footprintSize.y));
}

void KVGameObjData::SetFootprintRow(const Vector<S32>& values)
{
   if (values.empty()) {
      Con::errorf("%s", kNoIntList);
      return;
   }
   const S32 row = values[0];
   // The sign is tested first, because a negative row converted to U32 would be a huge number.
   // With a height of 0, before any resize, every row is rejected.
   if (row < 0 || U32(row) >= footprint.height) {
      Con::errorf("Invalid row supplied to footprint_setrow");
      return;
   }
   // The first value goes to the last column, the next one to the column before it.
   U32 next = 1;
   // With width 4 and the values {2, 7, 8, 9}, row 2 gets 7 in column 3, 8 in column 2 and 9 in
   // column 1, while column 0 keeps its code. Surplus values are ignored. The column counts from
   // width down to 1 and is reduced by one at use, as an unsigned counter could not go below 0 to
   // end the loop.
   for (U32 column = footprint.width; column > 0 && next < values.size(); column--, next++)
      footprint.GetCell(column - 1, U32(row)).code = values[next];
}

// Expects a code and a texture: {3, 12} binds code 3 to texture 12, and a later {3, 15} changes
// nothing.
void KVGameObjData::BindFootprintTexture(const Vector<S32>& values)
{
   if (values.empty()) {
      Con::errorf("%s", kNoIntList);
      return;
   }
   if (values.size() != 2) {
      Con::errorf("%s", kBindNeedsTwo);
      return;
   }
   // A code keeps its first binding.
   textureBindings.insert(std::make_pair(values[0], values[1]));
}

// Traced with "greet : hi yo": the name is "greet", the blank and the colon are skipped, and "hi"
// and "yo" are added to that list. The colon is optional, so "greet hi yo" gives the same result.
// Repeated calls with one name go on adding to its list.
void KVGameObjData::AddAudioList(const char* text)
{
   // "name: clip clip ..." - the name ends at white space or the colon; the colon may stand
   // apart from it.
   const char* at = text ? text : "";
   while (*at && dIsspace(*at))
      at++;
   const char* nameStart = at;
   while (*at && !dIsspace(*at) && *at != ':')
      at++;
   // A text that is empty, blank or starts with a colon has no list name and is ignored.
   if (at == nameStart)
      return;
   const String listName(std::string(nameStart, size_t(at - nameStart)).c_str());
   while (*at && dIsspace(*at))
      at++;
   if (*at == ':')
      at++;
   // The list keeps only the pointer, so each clip name goes into the string table, which outlives
   // the temporary words. The const_cast only satisfies the list's untyped pointer parameter;
   // GetRandomAudioClip hands the text out as const again.
   for (const std::string& clip : splitWords(at))
      audioLists.Add(const_cast<char*>(StringTable->insert(clip.c_str(), true)), listName);
}

void KVGameObjData::AddGameEffect(const char* text)
{
   // The width of 255 in the scan format leaves room for the terminator in these buffers, so it
   // must change together with kWordSize.
   char name[kWordSize] = {};
   char effectron[kWordSize] = {};
   Point3F offset;
   S32 detail = 0;
   // Reads "name effectron x y z detail". The two names are required; the detail level stays 0
   // when it is left out.
   if (dSscanf(text ? text : "", "%255s %255s %g %g %g %i", name, effectron, &offset.x, &offset.y, &offset.z,
               &detail) < 2)
      return;
   // Creates the entry on first use and extends it afterwards, so several assignments with one
   // name build a single effect of several parts. The three lists grow together, and one index
   // describes the same part in each of them.
   GameEffect& def = gameEffects[StringTable->insert(name)];
   def.effectrons.push_back(StringTable->insert(effectron, true));
   def.offsets.push_back(offset);
   def.detailLevels.push_back(detail);
}

void KVGameObjData::AddMount(const char* text)
{
   char image[kWordSize] = {};
   Mount mount;
   // Only the image name is required: "hat 3" mounts hat on slot 3, while "hat" alone keeps the
   // slot that Mount starts with.
   if (dSscanf(text ? text : "", "%255s %i", image, &mount.slot) < 1)
      return;
   mount.imageName = StringTable->insert(image, true);
   mounts.push_back(mount);
}

void KVGameObjData::AddEffect(const char* name)
{
   // The effectron datablock must already be declared when the field is assigned. An unknown name
   // or a datablock of another class adds nothing and prints nothing. The SimObjectPtr turns null
   // if the datablock is deleted later.
   if (SimDataBlock* db = findDataBlockOfClass(name, kEffectronDataClass))
      effects.push_back(SimObjectPtr<SimDataBlock>(db));
}

void KVGameObjData::AddLight(const char* text)
{
   Light light;
   char name[kWordSize] = {};
   // The offset comes before the name and all four parts are required, as in "0 0 2.5 lamp". A
   // shorter text is ignored as a whole, so no light is stored with a partly read offset.
   if (dSscanf(text ? text : "", "%g %g %g %255s", &light.offset.x, &light.offset.y, &light.offset.z, name) <
       4)
      return;
   if (SimDataBlock* db = findDataBlockOfClass(name, kLightDataClass)) {
      light.dataBlock = db;
      lights.push_back(light);
   }
}

void KVGameObjData::AddSightGrid(const char* path)
{
   ReadSightGrid(path);
}

// Shared by the script field, through AddSightGrid, and by unpackData. It adds to whatever grid
// exists, so a caller that wants a fresh one must reset sightGrid first. A missing settings
// object, path or node leaves the grid as it was.
void KVGameObjData::ReadSightGrid(const char* path)
{
   XMLSettings* settings = XMLSettings::GetInstance();
   if (!settings || !path || !*path)
      return;
   XMLNode* node = settings->FindNode(String(path));
   if (!node)
      return;
   XMLNodeIterator it(node);
   while (it.HasNext()) {
      XMLNode* child = it.Next();
      if (dStricmp(child->GetName().CStr(), "columns") == 0) {
         // The first valid column count fixes the width of the grid. A later "columns" entry is
         // skipped, which lets a second path add rows to the same grid without discarding the
         // earlier ones.
         if (sightGrid)
            continue;
         const S32 columns = child->GetInt();
         // A rejected count leaves the grid unset, so the rows that follow are each reported by
         // the branch below until a valid count appears.
         if (columns < 0 || columns > MaxSightColumns) {
            Con::errorf("KVGameObjData::addSightGrid() - invalid column count %d", columns);
            continue;
         }
         sightGrid = std::make_unique<SightGrid>(columns);
      } else if (!sightGrid)
         Con::errorf("KVGameObjData::addSightRow() - Sight range has not been specified yet");
      else
         sightGrid->AddRow(child->GetValueString().CStr());
   }
}

// The first word is the animation tag, the second its time, and the pairs of prop and mount
// position start at the third.
void KVGameObjData::AddIdle(const char* text)
{
   const Vector<std::string> words = splitWords(text);
   if (words.empty())
      return;
   IdleAnimation idle;
   idle.tag = StringTable->insert(words[0].c_str(), true);
   if (words.size() > 1)
      idle.time = dAtof(words[1].c_str());
   // Requires both words of a pair. For "wave 2.5 cup 1 hat", i = 2 stores cup at position 1, and
   // i = 4 fails because 5 is not below 5, so the unpaired hat is dropped.
   for (U32 i = 2; i + 1 < words.size(); i += 2) {
      IdleProp prop;
      prop.prop = StringTable->insert(words[i].c_str(), true);
      prop.mountPosition = dAtoi(words[i + 1].c_str());
      idle.props.push_back(prop);
   }
   // An idle with no props is still stored, so a tag alone is enough, and GetIdlePropCount then
   // returns 0 for it.
   idles.push_back(idle);
}

} // namespace KVG
