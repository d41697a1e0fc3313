#pragma once
// What the game object and the object database ask of subsystems that are built elsewhere:
// placement on the grids, the train manager, the minimap, the saved-game id maps, the team
// change message, the fog of war, boosters, the AI's pathing, and the
// building, character and prop components' own state.
//
// Until a subsystem installs itself, the empty implementation below answers: it does nothing
// and answers "nothing there" (no zone, no building state).

#include "Game/Utilities/service.h"
#include "engine/core/mPoint.h"
#include "engine/core/stringTable.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"

class SaveStream;
class SimObject;


namespace KVG {

class IComponent;
class KVGameObj;

class IGameObjServices : public Service<IGameObjServices>
{
public:
   virtual ~IGameObjServices() = default;

   //--- terrain placement: writes the object's footprint into the grids (no units scattered)
   virtual void PlaceObjectOnGrids(KVGameObj* object);

   //--- train manager
   virtual void AddTrainStop(F32 x) { (void)x; }
   virtual void AddTrainWaypoint(F32 x, F32 y, F32 heading)
   {
      (void)x;
      (void)y;
      (void)heading;
   }

   //--- minimap: the player's objects it tracks
   virtual void RegisterMinimapObject(KVGameObj* object) { (void)object; }
   virtual void UnregisterMinimapObject(KVGameObj* object) { (void)object; }

   //--- saved-game id maps
   virtual void RegisterSavedObject(KVGameObj* object) { (void)object; }
   virtual void RegisterCarryId(KVGameObj* object) { (void)object; }

   //--- the team change message (type 17), sent at once through the router
   virtual void SendTeamChangeMessage(KVGameObj* object, S32 oldTeam)
   {
      (void)object;
      (void)oldTeam;
   }

   //--- fog of war around a player's object
   virtual void RevealFogAround(KVGameObj* object) { (void)object; }

   //--- boosters: the object's booster is recomputed
   virtual void UpdateBooster(KVGameObj* object) { (void)object; }

   //--- zones: the names of the zones that hold the object-grid cell (none without zones)
   virtual void GetZonesAtObjectCell(S32 x, S32 y, Vector<StringTableEntry>& names)
   {
      (void)x;
      (void)y;
      (void)names;
   }

   //--- AI pathing
   // The object leaves the occupants of the land grid's footprint cell under the point.
   virtual void RemovePathingOccupant(KVGameObj* object, const Point2F& at);
   // The object's AI component takes its position (after every move of a server object).
   virtual void SetPathingPosition(KVGameObj* object, const Point2F& position)
   {
      (void)object;
      (void)position;
   }
   // The AI component of that id starts the next leg of its path (or ends the move).
   virtual void AdvancePath(S32 aiComponentId) { (void)aiComponentId; }
   // Whether the object's AI component has a pathing object.
   virtual bool HasPathingObject(const KVGameObj* object)
   {
      (void)object;
      return false;
   }
   // The object's AI walks straight to the point, its path cleared first.
   virtual void MoveAIToPoint(KVGameObj* object, const Point2F& point)
   {
      (void)object;
      (void)point;
   }

   //--- the AI component's script-facing side (nothing without an AI component)
   // Runs the named action; false when there is no AI or it refuses.
   virtual bool PerformAIAction(KVGameObj* object, const char* action)
   {
      (void)object;
      (void)action;
      return false;
   }
   // Whether the AI component's pathing reaches the point.
   virtual bool CanAIPathTo(KVGameObj* object, F32 x, F32 y)
   {
      (void)object;
      (void)x;
      (void)y;
      return false;
   }
   // The name of the AI component's template; null without AI.
   virtual const char* GetAITemplateName(KVGameObj* object)
   {
      (void)object;
      return nullptr;
   }
   // Queues the named template to be cloned into the object's AI at the AI manager's next update.
   virtual void QueueAIClone(KVGameObj* object, const char* templateName)
   {
      (void)object;
      (void)templateName;
   }

   //--- the player's view and the task dialogs
   // Whether the god camera of the camera object "GameCamera" sees the object.
   virtual bool IsSeenByGameCamera(KVGameObj* object)
   {
      (void)object;
      return false;
   }
   // Whether the object is a camera datablock.
   virtual bool IsCameraDataBlock(SimObject* object)
   {
      (void)object;
      return false;
   }
   // Whether the character component's datablock makes a hero.
   virtual bool IsHeroCharacter(IComponent* character)
   {
      (void)character;
      return false;
   }
   // A task dialog writes its own record; false when it cannot.
   virtual bool SaveTaskDialog(SimObject* dialog, SaveStream& stream)
   {
      (void)dialog;
      (void)stream;
      return false;
   }
   // A new task dialog datablock read from the stream and registered; null when none can be.
   virtual SimObject* LoadTaskDialog(SaveStream& stream)
   {
      (void)stream;
      return nullptr;
   }
   // Whether the object is a task dialog datablock.
   virtual bool IsTaskDialog(SimObject* object)
   {
      (void)object;
      return false;
   }

   //--- component state
   // A new building component starts in that state (current and requested).
   virtual void InitBuildingComponent(IComponent* building, S32 state)
   {
      (void)building;
      (void)state;
   }
   // A new character or prop component takes the object's compInit.
   virtual void InitCharacterComponent(IComponent* character, bool init)
   {
      (void)character;
      (void)init;
   }
   virtual void InitPropComponent(IComponent* prop, bool init)
   {
      (void)prop;
      (void)init;
   }
   // A building component's state; false when it cannot be read.
   virtual bool GetBuildingState(IComponent* building, S32& state)
   {
      (void)building;
      (void)state;
      return false;
   }
   // A building component's tenant count; 0 when it cannot be read.
   virtual S32 GetTenantCount(IComponent* building)
   {
      (void)building;
      return 0;
   }
   // Whether a prop component's datablock makes it a prop to collect (positive collectCount).
   virtual bool IsCollectableProp(IComponent* prop)
   {
      (void)prop;
      return false;
   }
};

template <> IGameObjServices& Service<IGameObjServices>::StandIn();

} // namespace KVG
