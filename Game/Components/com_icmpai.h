#pragma once
// ICmpAI: what the rest of the game asks of an object's AI component (component id 0,
// interface 0). Objects with one carry the type bit AIObjectTypeBit.

#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class AIParams;
class AIState;
class IAIPathing;
class KVGameObj;
class StateTracker;

class ICmpAI : public IDataComponent
{
public:
   typedef IDataComponent Parent;

   static constexpr U32 AIObjectTypeBit = 0x4000000;

   ICmpAI();
   ~ICmpAI() override;

   // The AI manager's simulation component is started once; nothing happens.
   virtual void StartSimulation() = 0;
   // Frees the protest, behaviours, action states and pathing.
   virtual void ReleaseData() = 0;
   // The pathing takes the owner and its position.
   virtual void PlacePathing() = 0;
   virtual IAIPathing* GetPathing() = 0;
   // False when the action is refused; an empty name throws.
   virtual bool PerformAction(const String& actionName, const AIParams* params) = 0;
   // The exit the script chose for the state being stepped.
   virtual void SetReturnValue(S32 value) = 0;
   // (-1, -1) without pathing.
   virtual Point2F GetPathingPosition() = 0;
   // -1 without pathing.
   virtual F32 PathingDistanceTo(F32 x, F32 y) = 0;
   virtual bool RequestPath(F32 x, F32 y) = 0;
   virtual bool GoStraightTo(F32 x, F32 y) = 0;
   virtual bool IsFollowingPath() = 0;
   virtual bool IsAtNextPoint() = 0;
   // The reaction, else the front action's state, else the idle behaviour; null for none.
   virtual AIState* GetCurrentState() = 0;
   virtual StateTracker* GetCurrentTracker() = 0;
   // The front action's parameters; null for an empty queue.
   virtual AIParams* GetParams() = 0;
   virtual void SetParamsTarget(S32 objectId) = 0;
   virtual bool PathExists(F32 x, F32 y) = 0;
   virtual String GetStimulusName() = 0;
   // Leaves the position as given when there is no stimulus.
   virtual void GetStimulusPosition(Point2F& position) = 0;
   virtual S32 GetStimulusSource() = 0;
   virtual bool StartReaction(const String& reaction, F32 level) = 0;
   virtual String GetCurrentActionName() = 0;
   // The owner was selected.
   virtual void OnSelected() = 0;
   virtual void SetHalted(bool halted) = 0;
   virtual bool IsHalted() = 0;
   virtual bool IsReacting() = 0;
   // Turns the owner about the vertical axis to face the target; nothing without either.
   virtual void FaceObject(KVGameObj* target);

   bool IsActive() const { return active; }
   void SetActive(bool flag) { active = flag; }
   S32 GetAIType() const { return aiType; }
   const String& GetDefinitionName() const { return definitionName; }
   S32 GetHotspotIndex() const { return hotspotIndex; }

protected:
   bool active = true;
   S32 aiType = 0;
   String definitionName;
   S32 hotspotIndex = -1; // script field "hotspotIndex"; the component never reads it
};

} // namespace KVG
