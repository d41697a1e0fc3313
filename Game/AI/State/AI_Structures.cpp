/*
 * Steps one component's run of a shared state machine, and writes that run and an action's
 * parameters to a stream and back. Run hands the tracker to the machine, whose answer decides
 * whether the state stays, moves to another node or finishes; a node's script leaves its exit in
 * that same tracker. SetMachine goes through Reset, so variables and position do not pass from one
 * machine to the next. Targets are saved under their saved ids and looked up again on loading, so
 * the game objects must be in the object database before AIParams::Load runs.
 */
#include "Game/AI/State/AI_Structures.h"

#include <cmath>

#include "Game/AI/State/AI_IVocabulary.h"
#include "Game/AI/State/AI_StateMachine.h"
#include "Game/AI/State/AI_StateMachineNode.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/sim/simObject.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;
const char* const kNullMachineName = "NULL";

// The saved id of a live game object, 0 for anything else.
S32 SavedIdOf(S32 objectId)
{
   const KVGameObj* const object = objectId > 0 ? GameObjectFromId(SimObjectId(objectId)) : nullptr;
   return object && object->GetSaveID() > 0 ? object->GetSaveID() : 0;
}

// The live server object that carries the saved id, 0 when none does.
S32 LiveIdOf(S32 savedId)
{
   const KVObjectDatabase* const database = KVObjectDatabase::GetInstance();
   if (savedId <= 0 || !database)
      return 0;
   // The walk relies on the order of ListKind: a server list declared outside ServerBuildings to
   // ServerOther would not be searched.
   for (S32 kind = KVObjectDatabase::ServerBuildings; kind <= KVObjectDatabase::ServerOther; ++kind) {
      const KVGameObjList* const list = database->GetList(KVObjectDatabase::ListKind(kind));
      for (U32 i = 0; list && i < list->GetSize(); ++i) {
         KVGameObj* object = nullptr;
         if (list->GetObjectAt(i, object) && object->GetSaveID() == savedId)
            return S32(object->getId());
      }
   }
   return 0;
}

} // namespace

//------------------------------------------------------------------------------------------
AIState::AIState(SimObject* owner) : tracker(owner)
{
   tracker.Restart();
}

AIState::AIState(const AIState& other) = default;

AIState& AIState::operator=(const AIState& other)
{
   if (this == &other)
      return *this;
   machine = other.machine;
   numbers = other.numbers;
   texts = other.texts;
   // The tracker is copied value by value through its setters, because the owner must stay this
   // state's own.
   tracker.SetRestart(other.tracker.GetRestart());
   tracker.SetStateIndex(other.tracker.GetStateIndex());
   tracker.SetPendingExit(other.tracker.GetPendingExit());
   tracker.SetTimeInState(other.tracker.GetTimeInState());
   return *this;
}

AIState::~AIState() = default;

void AIState::SetMachine(const String& name)
{
   if (name.IsEmpty())
      return;
   // Both arms give a machine pointer, so this calls the other overload, which does the reset.
   SetMachine(name == kNullMachineName ? nullptr : IAIVocabulary::Get().GetStateMachine(name));
}

void AIState::SetMachine(AIStateMachine* newMachine)
{
   // An index or number of the old machine would mean nothing in the new one. The old node's exit
   // script does not run here; a caller that wants it calls EndState first.
   Reset();
   machine = newMachine;
}

bool AIState::GetMachineName(String& out) const
{
   if (!machine)
      return false;
   out = machine->GetName();
   return true;
}

bool AIState::Run(F32 dt)
{
   if (!machine)
      return true;
   return WithContext("KVG::AIState::Run", kFile, [&] {
      // The step's time is added before the machine updates, so a node's script sees a time that
      // includes this step.
      tracker.AddTimeInState(dt);
      const S32 result = machine->Update(&tracker);
      // The end value is tested first so that it is never stored as a node index. After the Reset,
      // another Run starts the machine over.
      if (result == StateMachine::kComplete) {
         Reset();
         return true;
      }
      // An answer of 3 makes node 3 current and sets the numbers to 0 while the texts stay; -1
      // changes nothing.
      if (result >= 0) {
         tracker.SetStateIndex(result);
         ResetNumbers();
      }
      return false;
   });
}

void AIState::EndState()
{
   if (machine)
      WithContext("KVG::AIState::EndState", kFile, [&] { machine->EndState(&tracker); });
}

void AIState::Restart()
{
   tracker.Restart();
}

void AIState::Prime(bool startFlag)
{
   tracker.Prime(startFlag);
}

void AIState::Reset()
{
   numbers.clear();
   texts.Clear();
   Restart();
}

void AIState::ResetNumbers()
{
   // Unlike Reset this keeps the vector's size. GetNumber gives the default in both cases, but
   // GetNumberCount and the saved record differ.
   for (F32& number : numbers)
      number = defaultNumber;
}

AIStateMachineNode* AIState::GetCurrentNode()
{
   if (!machine)
      return nullptr;
   const S32 index = tracker.GetStateIndex();
   // Run stores the index without comparing it with the machine's size, so it is compared here
   // before the node is looked up.
   if (index < 0 || index >= machine->GetStateCount())
      return nullptr;
   return dynamic_cast<AIStateMachineNode*>(machine->GetCurrentNode(&tracker));
}

void AIState::SetNumber(S32 index, F32 value)
{
   if (index < 0)
      return;
   // With three numbers held, setting index 5 grows the list to six, and 3 and 4 read as the
   // default.
   if (std::size_t(index) >= numbers.size())
      numbers.resize(std::size_t(index) + 1, defaultNumber);
   numbers[std::size_t(index)] = value;
}

F32 AIState::GetNumber(S32 index) const
{
   return index < 0 || std::size_t(index) >= numbers.size() ? defaultNumber : numbers[std::size_t(index)];
}

bool AIState::SetText(const char* id, const char* text)
{
   if (!id || !text)
      return false;
   return texts.SetString(id, text);
}

bool AIState::GetText(const char* id, String& out) const
{
   return id && texts.GetString(id, out);
}

bool AIState::Save(FileStream& stream) const
{
   bool ok = stream.WriteInt(S32(numbers.size())) == 4;
   // The write stands before ok in the condition, so a failed write does not keep the later ones
   // from being tried.
   for (const F32 number : numbers)
      ok = stream.WriteFloat(number) == 4 && ok;
   ok = tracker.SaveToFile(stream) && ok;
   return texts.SaveToFile(stream) && ok;
}

bool AIState::Load(FileStream& stream)
{
   const S32 count = stream.ReadInt();
   // The count is checked before it sizes the vector, so a damaged one cannot ask for a huge
   // allocation.
   if (!stream.CountFits(count, 4))
      return false;
   std::vector<F32> loaded(std::size_t(count), defaultNumber);
   for (F32& number : loaded) {
      number = stream.ReadFloat();
      if (!std::isfinite(number))
         return false;
   }
   // Everything is read into locals and taken over only at the end, which keeps the state whole
   // when a later part fails.
   StateTracker loadedTracker(tracker);
   KVStringTable loadedTexts;
   // The text table's count must be there: a record cut before it is damaged, not empty.
   if (!loadedTracker.LoadFromFile(stream) || stream.BytesLeft() < 4 || !loadedTexts.LoadFromFile(stream))
      return false;
   numbers.swap(loaded);
   tracker = loadedTracker;
   texts = loadedTexts;
   return true;
}

//------------------------------------------------------------------------------------------
bool AIParams::Save(FileStream& stream) const
{
   S32 written = stream.WriteBool(hasParams);
   written += stream.WriteFloat(x);
   written += stream.WriteFloat(y);
   written += stream.WriteInt(SavedIdOf(target));
   // One byte for the flag and four each for x, y and the id: 1 + 4 + 4 + 4 = 13, the size Load
   // asks for.
   return written == 13;
}

bool AIParams::Load(FileStream& stream)
{
   if (stream.BytesLeft() < 13)
      return false;
   const char flag = stream.ReadChar();
   const F32 loadedX = stream.ReadFloat();
   const F32 loadedY = stream.ReadFloat();
   const S32 savedId = stream.ReadInt();
   if ((flag != 0 && flag != 1) || !std::isfinite(loadedX) || !std::isfinite(loadedY))
      return false;
   hasParams = flag != 0;
   x = loadedX;
   y = loadedY;
   target = LiveIdOf(savedId);
   return true;
}

} // namespace KVG
