#pragma once
// AIMan: the AI system's owner and clock. It is the AI's vocabulary read from the "ai_manager"
// settings (nodes, machines, actions, pathing grids, component templates), hands out clones of
// the templates, and each world tick does the AI's global work: the simulation AI, pending
// template switches, one path search per grid, removals from play, dissolving an arrived flock,
// the script hooks of bandit and animal attacks and the happiness sound. It also picks the
// targets of bandit attacks, moves units off ground a new building covers, answers selection
// messages and saves its pending work with the game.
//
// One static instance lives for the whole process: kvgBuildAISystem loads it, kvgDestroyAISystem
// empties its per-game lists, and the shutdown clears its vocabulary.

#include <vector>

#include "Game/AI/AI_Flock.h"
#include "Game/AI/AI_IManager.h"
#include "Game/AI/AI_Vocabulary.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/Utilities/singleton.h"
#include "engine/core/mPoint.h"
#include "src/kvString.h"

namespace KVG {

class AIPathing;
class AIPathingGrid;
class FileStream;
class ICmpAI;

// The object's AI component (interface 0), or null.
ICmpAI* AIComponentOf(SimObjectId objectId);
// That component's pathing on a grid, or null.
AIPathing* AIPathingOf(SimObjectId objectId);

class AIMan : public AIVocabulary, public Singleton<AIMan, IAIMan>, public KVMsgHandler
{
public:
   static constexpr S32 kMaxFlocks = 10000;

   AIMan();
   ~AIMan() override;

   // The process's manager.
   static AIMan& Shared();

   virtual bool Save(FileStream& stream);
   virtual bool Load(FileStream& stream);

   //--- start-up and shutdown
   // Reads the settings block once (until ClearAll), then registers for selection messages.
   void Init();
   // The vocabulary, then "happy_interval", "simobj" and "runsim".
   void LoadFromXML(const XMLNode* node) override;
   // The vocabulary goes.
   void ClearAll() override;
   void ClearPathingGrids();
   // The per-game lists and the simulation AI go.
   void Destroy() override;

   //--- lookups
   AIPathingGrid* GetPathingGrid(const String& name) const;
   bool PathingGridExists(const String& name) const { return GetPathingGrid(name) != nullptr; }
   // A new component copied from the template; throws when there is none.
   CCmpAI* CloneComponent(const String& name);
   bool HasPendingClone(SimObjectId objectId, const char* definition) const override;
   // The first bandit attack handed to the AI that counts the object among its bandits; 0.
   SimObjectId FindBanditAttackOf(SimObjectId objectId) const;

   //--- work lists
   void AddPendingClone(SimObjectId objectId, const char* definition) override;
   void RemoveObjectFromPlay(SimObjectId objectId) override;
   // Null at the cap; the flock stays valid until the flock list changes.
   AI_Flock* CreateFlock();
   void AddDisaster(SimObjectId disasterId);
   void ChooseBanditTarget(SimObjectId disasterId);
   void SimAI_MoveOrder(F32 x, F32 y) override;
   // Every AI unit of team 0, -1 or the given team standing on a blocked land cell of the
   // footprint-cell rectangle (bounds inclusive) is sent to the door cell.
   void ScatterFromArea(const Point2I& corner0, const Point2I& corner1, const Point2I& door,
                        S32 team) override;
   // Every grid to the size, keeping the overlap's blocked cells and costs and the queued
   // requests.
   void ResizePathingGrids(S32 sizeX, S32 sizeY);

   //--- the tick
   void Update(F32 seconds) override;

   //--- messages
   void RegisterForMsgs() override;
   void HandleMsg(KVMsg* message) override;

   const std::vector<S32>& GetPendingRemovals() const { return pendingRemovals; }
   const std::vector<AI_Flock>& GetFlocks() const { return flocks; }
   std::vector<AI_Flock>& GetFlocks() { return flocks; }
   const std::vector<SimObjectId>& GetDisasters() const { return disasters; }
   struct PendingClone
   {
      SimObjectId objectId;
      String definition;
   };
   const std::vector<PendingClone>& GetPendingClones() const { return pendingClones; }
   CCmpAI* GetSimulation() const { return simulation; }
   bool GetRunSimulation() const { return runSimulation; }
   F32 GetHappinessInterval() const { return happinessInterval; }
   F32 GetHappinessTimer() const { return happinessTimer; }

private:
   void ApplyPendingClones();
   void ServePathRequests();
   void ApplyRemovals();
   void DissolveArrivedFlock();
   void UpdateDisasters();
   void DeleteSimulation();

   std::vector<S32> pendingRemovals;
   std::vector<AI_Flock> flocks;
   std::vector<SimObjectId> disasters;
   std::vector<PendingClone> pendingClones;
   bool runSimulation = false;
   CCmpAI* simulation = nullptr; // owned, never attached
   F32 happinessTimer = 0.0f;
   F32 happinessInterval = 10.0f;
};

} // namespace KVG
