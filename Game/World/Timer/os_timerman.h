#pragma once
// KVTimerMan: the one manager of all timers. It keeps the id of every timer the engine has
// added, advances them from the world tick, deletes those that finished, and drops ids that
// no longer name a live timer, printing what it found.
//
// It also keeps named timers, made by code under a name: when one fires (or vanishes before
// it fired) the script function "SendTimerFireMsg" is called once with the name. Only named
// timers are saved with the game.

#include <utility>
#include <vector>

#include "Game/Utilities/singleton.h"
#include "Game/World/Timer/os_itimerman.h"
#include "engine/core/stringTable.h"
#include "engine/sim/simObject.h"

namespace KVG {

class FileStream;
class KVTimer;

class KVTimerMan : public Singleton<KVTimerMan, ITimerMan>
{
public:
   KVTimerMan();
   // Deletes no timer.
   ~KVTimerMan() override;

   // The process's manager: the current singleton instance, else the static one.
   static KVTimerMan& Get();

   // From the timer's onAdd and onRemove; false for null (and for an id not listed).
   bool AddTimer(KVTimer* timer);
   bool RemoveTimer(KVTimer* timer);
   U32 GetTimerCount() const { return U32(timerIds.size()); }

   // Advances every live timer once, in the order they were added, and deletes the finished
   // ones. Nothing while halted or for 0 ms.
   void Update(F32 milliseconds) override;

   // A registered timer of that many seconds, whose firing reaches script by name.
   KVTimer* CreateNamedTimer(StringTableEntry name, F32 seconds);
   // Deletes the first named timer of that name without a fire message.
   void DeleteNamedTimer(StringTableEntry name);
   // The timer fired: "SendTimerFireMsg" with its name when it is a named timer.
   void SendFireMessage(KVTimer* timer);
   // Deletes every named timer still due and drops their fire messages.
   void ClearFireMessages();
   U32 GetNamedTimerCount() const { return U32(namedTimers.size()); }

   void HaltUpdates() { updatesEnabled = false; }
   void ResumeUpdates() { updatesEnabled = true; }
   bool AreUpdatesEnabled() const { return updatesEnabled; }

   // The named timers: int32 count, then per timer float32 total, float32 elapsed and the
   // name (NUL-terminated). Timers that vanished are left out.
   virtual bool SaveToFile(FileStream& stream);
   // Adds the saved named timers to those there are; false, adding none, for a damaged
   // section.
   virtual bool LoadFromFile(FileStream& stream);

private:
   typedef std::pair<StringTableEntry, SimObjectId> NamedTimer;

   void DropBadEntry(U32 index, const char* reason);
   void SendFireMessageAt(U32 index);

   std::vector<SimObjectId> timerIds;
   std::vector<NamedTimer> namedTimers;
   bool updatesEnabled = true;
};

} // namespace KVG
