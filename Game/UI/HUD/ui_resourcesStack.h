#pragma once
// KVResourceStack: the script's handle on the player's resources. The mission's stack object
// creates the server's resource object (initialize) and, ghosted, tells the client which
// resource object is its copy. Code may also make a stack object for a moment only to reach
// the resources of its side; the last server-side stack object to go deletes the server's
// resources.
//
// The stack also keeps pushed resource states (a scenario sets new amounts and bounds and
// later pops back, optionally keeping what was earned or spent meanwhile) and the housing
// settings: the least happiness at which people are housed and the housing nodes that give the
// housing interval as a function of happiness. All of that is process-wide.

#include <utility>

#include "engine/core/tVector.h"
#include "engine/game/gameBase.h"

namespace KVG {

class FileStream;
class KVResource;

class KVResourceStack : public GameBase
{
public:
   typedef GameBase Parent;

   enum StackMasks : U32
   {
      ResourceMask = 0x20, // the ghost index of the server resource
   };

   // One pushed state. An after value of -1 means the changes made while the state was pushed
   // are not carried over.
   struct StateRecord
   {
      S64 experienceBefore = 0, goldBefore = 0, woodBefore = 0, foodBefore = 0, waterBefore = 0;
      S64 peopleBefore = 0, peopleLimitBefore = 0;
      F32 happinessBefore = 0.0f;
      S64 foodMaxBefore = 0, waterMaxBefore = 0, peopleMaxBefore = 0;
      S64 experienceAfter = -1, goldAfter = -1, woodAfter = -1, foodAfter = -1, waterAfter = -1;
      F32 happinessAfter = -1.0f;
   };

   // A push argument: the value (negative leaves it alone) and whether to keep what changes
   // while the state is pushed.
   struct PushValue
   {
      S64 value = 0;
      bool keep = true;
   };
   struct HappinessPush
   {
      F32 value = 0.0f;
      bool keep = false;
   };
   // The arguments of push, in their order.
   struct PushArgs
   {
      PushValue experience, gold, wood, food;
      S64 foodMax = -1;
      PushValue water;
      S64 waterMax = -1;
      S64 peopleLimit = -1;
      HappinessPush happiness;
   };

   KVResourceStack();
   ~KVResourceStack() override;
   DECLARE_CONOBJECT(KVResourceStack);
   static void initPersistFields();

   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   // The resources of this object's side (the client's copy for a ghost); may be null.
   KVResource* GetResource() const;
   // Server only: a new server resource from this object's datablock.
   void Initialize();
   // Server only: deletes the server resource.
   void Destroy();
   void Push(const PushArgs& args);
   void Pop();
   bool CanHouse() const;
   // The housing interval at the current happiness; -1 when people are not housed.
   F32 GetHouseTime() const;
   // The resources record, then the stack and the housing settings, with a marker.
   virtual bool SaveToFile(FileStream& stream);
   // Nothing is stored unless apply is set and the whole section reads back sound.
   virtual bool LoadFromFile(FileStream& stream, bool apply);

   //--- process-wide state
   static S32 GetStackCount() { return stackCount; }
   static S32 GetSavedStateCount() { return savedStates.size(); }
   static const Vector<StateRecord>& GetSavedStates() { return savedStates; }
   static const Vector<std::pair<F32, F32>>& GetHousingNodes() { return housingNodes; }
   static F32 GetMinHousingHappiness() { return minHousingHappiness; }
   static void AddHousingNode(F32 happiness, F32 time);
   static void SetMinHousingHappiness(F32 happiness) { minHousingHappiness = happiness; }
   // Empties the pushed states and housing settings (a new game).
   static void ClearProcessState();
   static KVResource* GetServerResource();
   static KVResource* GetClientResource();

   // The script fields write here; the validators move the value into the housing settings.
   Vector<F32> scratch;

private:
   // Whether this object counted itself as a server-side stack (ghosts do not).
   bool counted = false;

   static S32 stackCount;
   static Vector<StateRecord> savedStates;
   static Vector<std::pair<F32, F32>> housingNodes;
   static F32 minHousingHappiness;
};

} // namespace KVG
