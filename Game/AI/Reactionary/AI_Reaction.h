#pragma once
// Reaction: a named list of AI states, each at a level. ReactionDesc: the reactions of one AI
// component, read from the "reactions" element of its definition and copied into every
// component cloned from it. Script starts a reaction by name and level; the set answers with
// the state that fits the level.

#include <list>
#include <memory>

#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_aicompanions.h"
#include "engine/core/types.h"
#include "src/kvString.h"

class SimObject;

namespace KVG {

class AIStimulus;
class FileStream;
class XMLNode;

class Reaction
{
public:
   struct Level
   {
      F32 level;
      std::unique_ptr<AIState> state;
   };

   Reaction() = default;
   explicit Reaction(const String& name) : name(name) {}
   virtual ~Reaction() = default;
   Reaction(Reaction&&) = default;
   Reaction& operator=(Reaction&&) = default;

   // The name is the element's; each "action" child adds a state at its "level" running the
   // machine its text names ("NULL" for none). An action without a level is skipped.
   void LoadFromXML(const XMLNode* node, SimObject* component);
   // Appends a state for the component at the level.
   AIState* AddState(F32 level, const String& machineName, SimObject* component);

   // The state that answers the level: the last one whose successor's level is not below it.
   // The first state's own level is never compared. Null for level 0 or no states.
   AIState* FindState(F32 level) const;

   const String& GetName() const { return name; }
   const std::list<Level>& GetStates() const { return states; }

private:
   String name;
   std::list<Level> states;
};

class ReactionDesc : public IAIReactionSet
{
public:
   ReactionDesc() = default;
   ~ReactionDesc() override = default;

   // Reads the element named "reactions"; anything else changes nothing. A child that fails is
   // skipped.
   void LoadFromXML(const XMLNode* node, SimObject* component);
   // The other set's reactions with fresh states for the component, without the states that
   // run no machine.
   void CopyFrom(const ReactionDesc& other, SimObject* component);

   IAIReactionSet* Clone(SimObject* component) const override;
   void SetOwnerId(SimObjectId id) override { ownerId = id; }
   SimObjectId GetOwnerId() const { return ownerId; }
   // Null for an empty name or one no reaction has.
   AIState* FindState(const String& reaction, F32 level) override;

   // The stimulus the set reacts to; none is ever chosen, so this stays null.
   const AIStimulus* GetCurrentStimulus() const;
   // Its name; empty without one.
   String GetCurrentStimulusName() const;

   // Per reaction its state count and its states' records.
   bool Save(FileStream& stream) const override;
   // The counts must match the set's own, which the definition built; false, with every state
   // unchanged, otherwise or for a record cut short.
   bool Load(FileStream& stream) override;

   const std::list<Reaction>& GetReactions() const { return reactions; }

private:
   SimObjectId ownerId = 0;
   std::list<Reaction> reactions;
   S32 currentStimulus = -1; // the stimulus list's id, -1 for none
};

} // namespace KVG
