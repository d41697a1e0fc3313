#pragma once
// The player's resources: KVResourceData, the datablock with the start values, bounds and
// happiness settings, and KVResource, the one object per side that holds the six caps
// (experience, gold, wood, water, food, people) and the happiness slider. The server object
// owns its caps and slider; a client's copy learns the ids of their ghosts and only reads.
//
// Happiness at or beyond one of two thresholds multiplies the production rates of gold, wood,
// water and food; the happiness state (-1 low, 0 normal, 1 high) remembers which factor is in
// force so that a change of state undoes the old factor first.

#include <utility>

#include "Game/UI/HUD/ui_resourcesCap.h"
#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/game/gameBase.h"
#include "engine/game/tickable.h"
#include "engine/sim/simObjectPtr.h"

namespace KVG {

class FileStream;

// The cap indices, as $Resource::* gives them; the slider is index 6.
enum ResourceIndex : S32
{
   RES_EXPERIENCE = 0,
   RES_GOLD,
   RES_WOOD,
   RES_WATER,
   RES_FOOD,
   RES_PEOPLE,
   RES_CAP_COUNT, // six caps
   RES_HAPPINESS = RES_CAP_COUNT,
};

class KVResourceData : public GameBaseData
{
public:
   typedef GameBaseData Parent;

   KVResourceData();
   DECLARE_CONOBJECT(KVResourceData);
   static void initPersistFields();
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   // Start value, lower bound and maximum of a cap (people also has a limit).
   struct CapValues
   {
      S64 count = 0;
      S64 min = -kResourceBound;
      S64 max = kResourceBound;
   };

   // produceHappiness[index], 0 outside the list.
   F32 GetProduceHappiness(S32 index) const;
   // The happiness of a population: that of the last node at or below it, 0 below the first.
   F32 GetTotalPopulationHappiness(F32 population) const;
   // The change for a population going from one number to another: the lowest node crossed.
   F32 GetPopulationHappiness(F32 from, F32 to) const;
   // Appends a (population, happiness) node from "population happiness".
   void AddPopulationNode(const char* text);
   const Vector<std::pair<F32, F32>>& GetPopulationNodes() const { return populationNodes; }

   CapValues caps[RES_CAP_COUNT];
   S64 peopleLimit = 40;
   F32 happinessCount = 0.0f;
   Point2F happinessLowRate;  // (threshold, rate)
   Point2F happinessHighRate; // (threshold, rate)
   Vector<F32> produceHappiness;
   StringTableEntry addPopulationHappiness = nullptr; // the text an assignment stored

private:
   // How many leading nodes have a population at or below p.
   S32 NodesAtOrBelow(F32 p) const;

   Vector<std::pair<F32, F32>> populationNodes;
};

class KVResource : public GameBase, public ITickable
{
public:
   typedef GameBase Parent;

   enum ResourceMasks : U32
   {
      ObjectsMask = 0x20, // the ghost ids of the caps and the slider
   };
   enum HappinessState : S32
   {
      HAPPINESS_LOW = -1,
      HAPPINESS_NORMAL = 0,
      HAPPINESS_HIGH = 1,
   };

   KVResource();
   ~KVResource() override;
   DECLARE_CONOBJECT(KVResource);

   // The server object deletes its caps and slider.
   void onRemove() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;
   // Every frame on the server: adds up the experience gained (both bases call it).
   void advanceTime(F32 dt) override;

   // Server only: makes the caps and slider anew from the datablock and registers them.
   void InitResources();
   void UpdateHappinessRates();
   void ClearHappinessRates();
   // The whole record with its own marker; false, writing nothing, while a cap is missing.
   virtual bool SaveToFile(FileStream& stream);
   // False, reading nothing, while a cap is missing; else whether the marker matches. The
   // values are stored only with apply, and only when the marker matches.
   virtual bool LoadFromFile(FileStream& stream, bool apply);

   // Null when absent (or, on a client, not yet ghosted).
   KVResourceCap* GetCap(S32 index) const;
   KVResourceSlider* GetHappiness() const;
   bool HasAllObjects() const;
   S32 GetHappinessState() const { return happinessState; }
   KVResourceData* GetResourceData() const;

   //--- experience, process-wide
   static F32 GetTotalExperienceGained() { return totalExperienceGained; }
   static F32 GetLastExperience() { return lastExperience; }
   static void ResetExperience();

private:
   void DeleteObjects();
   // On a client: the ghosts whose index arrived before the ghost itself.
   void ResolvePending() const;

   mutable SimObjectPtr<KVResourceCap> caps[RES_CAP_COUNT];
   mutable SimObjectPtr<KVResourceSlider> happiness;
   mutable S32 pendingGhosts[RES_CAP_COUNT + 1];
   S32 happinessState = HAPPINESS_NORMAL;

   static F32 lastExperience;
   static F32 totalExperienceGained;
};

} // namespace KVG
