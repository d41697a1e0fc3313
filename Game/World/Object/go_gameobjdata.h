#pragma once
// KVGameObjData: the datablock of every game object - the component datablocks its objects
// are made with, health and healing, costs, the footprint, hot spots, mounts, effects, lights,
// idle animations, sounds, portrait settings, sight, and train and detail flags.
//
// The list-valued settings are declared by repeating an "add" field; each assignment is parsed
// at once by the field's validator and appended, so the order of the lines in the declaration
// is the order of the list.

#include <map>
#include <memory>
#include <utility>

#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/game/staticShape.h"
#include "engine/sim/simObjectPtr.h"
#include "engine/terrain/hw2terrFootprint.h"
#include "src/list2D.h"

namespace KVG {

class SightGrid;

class KVGameObjData : public StaticShapeData
{
public:
   typedef StaticShapeData Parent;

   // Bits of the flag vector.
   enum Flags : U32
   {
      FlagCanDamage = 0,
   };
   // A footprint side above this is cut to it: four cells per square of the largest map.
   static constexpr S32 MaxFootprintSide = 1024;
   // Sight grids wider than this are refused.
   static constexpr S32 MaxSightColumns = 1024;

   struct HotSpot
   {
      F32 x = 0.0f;
      F32 y = 0.0f;
      F32 angle = 0.0f; // degrees
   };
   struct Mount
   {
      S32 slot = 0;
      StringTableEntry imageName = nullptr;
   };
   struct Light
   {
      Point3F offset;
      SimObjectPtr<SimDataBlock> dataBlock;
   };
   // A named set of effects, started on request; the three lists run in parallel.
   struct GameEffect
   {
      Vector<StringTableEntry> effectrons;
      Vector<Point3F> offsets;
      Vector<S32> detailLevels;
   };
   struct IdleProp
   {
      StringTableEntry prop = nullptr;
      S32 mountPosition = 0;
   };
   struct IdleAnimation
   {
      StringTableEntry tag = nullptr;
      F32 time = 0.0f;
      Vector<IdleProp> props;
   };

   KVGameObjData();
   ~KVGameObjData() override;
   DECLARE_CONOBJECT(KVGameObjData);
   static void initPersistFields();

   bool preload(bool server, char errorBuffer[256]) override;
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;
   virtual bool IsLinkObjData() const { return false; }

   //--- portrait
   // 0 portraitImage, 1 male, 2 female, 3 neutral; "" otherwise.
   const char* GetPortraitImage(S32 index) const;
   F32 GetRandomPortraitIdleTime() const;
   // One of the words of portraitAnimations; "" when there are none.
   const char* GetRandomPortraitAnimation() const;

   //--- sounds: a random clip of the named list; null for "" or a name without a list
   const char* GetRandomAudioClip(const char* listName) const;

   //--- mounts; an index out of range answers 0 and ""
   S32 GetMountCount() const { return S32(mounts.size()); }
   S32 GetMountSlot(S32 i) const;
   const char* GetMountObject(S32 i) const;

   //--- idle animations; out of range answers 0, "" or null
   S32 GetIdleCount() const { return S32(idles.size()); }
   const char* GetIdleTag(S32 i) const;
   F32 GetIdleTime(S32 i) const;
   S32 GetIdlePropCount(S32 i) const;
   const char* GetIdleProp(S32 i, S32 j) const;
   S32 GetIdleMountPosition(S32 i, S32 j) const;

   //--- footprint
   const hw2terr::footPrint& GetFootprint() const { return footprint; }
   // The terrain texture bound to a footprint cell code, -1 when none.
   S32 GetFootprintTexture(S32 code) const;
   bool BindsFootprintTexture(S32 texture) const;

   //--- components: ids of the component datablocks, in declaration order
   const Vector<SimObjectId>& GetComponentDataIds() const { return componentData; }
   // Whether a component datablock of the list is of a kind that implements the interface
   // (IID_BUILDING, IID_CHARACTER, IID_PROP, ...).
   bool HasComponentDataOf(S32 interfaceId) const;

   //--- flags
   void SetFlag(U32 bit);
   void ClearFlag(U32 bit);
   bool TestFlag(U32 bit) const;
   bool CanDamage() const { return TestFlag(FlagCanDamage); }

   //--- declared lists
   const Vector<HotSpot>& GetHotSpots() const { return hotSpots; }
   S32 GetHotSpotCount() const { return S32(hotSpots.size()); }
   const Vector<SimObjectPtr<SimDataBlock>>& GetEffects() const { return effects; }
   const Vector<Light>& GetLights() const { return lights; }
   // Null when no game effect of that name (ignoring case) is declared.
   const GameEffect* FindGameEffect(const char* name) const;
   const SightGrid* GetSightGrid() const { return sightGrid.get(); }
   StringTableEntry GetSightGridPath() const { return sightGridPath; }

   //--- for the validators
   void AddComponentData(const char* name);
   void AddHotSpot(const char* text);
   void ResizeFootprint();
   void SetFootprintRow(const Vector<S32>& values);
   void BindFootprintTexture(const Vector<S32>& values);
   void AddAudioList(const char* text);
   void AddGameEffect(const char* text);
   void AddMount(const char* text);
   void AddEffect(const char* name);
   void AddLight(const char* text);
   void AddSightGrid(const char* path);
   void AddIdle(const char* text);
   void ClearScratch() { scratch = StringTable->insert(""); }

   //--- script fields
   Point3F boundingBox;
   Point2F objTileOffset;
   S32 snapGrid = 0;
   S32 happyCount = 0;
   F32 happyTime = 0.0f;
   S32 happyInc = 0;
   StringTableEntry nameKey;
   StringTableEntry aicmd_tar;
   StringTableEntry aicmd;
   bool staticHotSpots = false;
   bool isTrack = false;
   bool isTrainStop = false;
   bool smallMinimapIcon = false;
   F32 sightRange = 0.0f;
   F32 healingRate = 1.0f;
   F32 healthMax = 100.0f;
   Point2I healthExtent;
   Point2I healthScreenOffset;
   Point3F healthWorldOffset;
   bool healthBBoxHeight = false;
   S32 goldCost = 0;
   S32 woodCost = 0;
   S32 waterCost = 0;
   S32 foodCost = 0;
   S32 peopleCost = 0;
   S32 happinessCost = 0;
   S32 footprintGrid = 0;
   Point2I footprintSize; // footprintXSize and footprintYSize are its two halves
   Point2F footprintCenter;
   Point3F portraitOffset;
   F32 portraitRotation = 0.0f;
   F32 portraitHeight = 5.0f;
   F32 portraitZoom = 150.0f;
   F32 portraitAngle = 15.0f;
   F32 portraitFOV = 5.0f;
   F32 portraitTimeLow = 10.0f;
   F32 portraitTimeHigh = 10.0f;
   StringTableEntry portraitAnimations;
   StringTableEntry portraitImage;
   StringTableEntry portraitImageMale;
   StringTableEntry portraitImageFemale;
   StringTableEntry portraitImageNeutral;
   Point3F heroPortraitOffset;
   F32 heroPortraitRotation = 0.0f;
   F32 heroPortraitHeight = 5.0f;
   F32 heroPortraitZoom = 150.0f;
   F32 heroPortraitAngle = 15.0f;
   F32 heroPortraitFOV = 5.0f;
   S32 detailLevel = 0;
   bool buildOver = false;
   bool selectionIcon = false;
   bool removeHat = true;

   // What the "add" fields write and their validators read.
   StringTableEntry scratch;
   Vector<S32> scratchInts;

private:
   static bool setCanDamage(ConsoleObject* obj, const char* data);
   static const char* getCanDamage(ConsoleObject* obj, const char* data);
   // Builds the sight grid from the settings node at the path (appending to a grid that exists).
   void ReadSightGrid(const char* path);

   hw2terr::footPrint footprint;
   Vector<SimObjectId> componentData;
   std::map<S32, S32> textureBindings;
   U32 flags = 0;
   Vector<HotSpot> hotSpots;
   Vector<SimObjectPtr<SimDataBlock>> effects;
   Vector<Light> lights;
   Vector<Mount> mounts;
   std::map<StringTableEntry, GameEffect> gameEffects; // keyed by the case-folded entry
   Vector<IdleAnimation> idles;
   List2D audioLists;
   std::unique_ptr<SightGrid> sightGrid;
   StringTableEntry sightGridPath;
   StringTableEntry canDamageText;
};

} // namespace KVG
