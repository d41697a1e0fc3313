#pragma once
// Timers: script-visible objects that count game time in seconds. A timer waits out its delay,
// tells its update listeners the clock reading on every update from then on, and tells its
// fire listeners once when its time is up; the timer manager then deletes it.
//
// The timer's clock runs from its first update, delay included: the start is at `delay`, the
// end at delay + time. Scripts set the fields in either order; reading `time` back gives the
// end point.
//
// A listener may delete the timer it is told about. The timer then stops at once and touches
// nothing of itself: callers hold a TimerLife taken before the update to find out.

#include <memory>
#include <vector>

#include "Game/Utilities/kvListener.h"
#include "engine/core/stringTable.h"
#include "engine/sim/simObject.h"

namespace KVG {

class KVTimer;

// Tells whether a timer is still there: not freed, and neither deleted nor removed.
class TimerLife
{
public:
   explicit TimerLife(const KVTimer* timer);
   bool IsLive() const;

private:
   std::weak_ptr<const KVTimer*> token;
};

class KVTimer : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(KVTimer);
   static void initPersistFields();

   KVTimer();
   ~KVTimer() override;

   enum ListenerList : S32
   {
      kUpdateListeners = 0,
      kFireListeners = 1,
   };
   // A native listener: called with the listener context and the clock reading.
   typedef void (*NativeListener)(U32 context, F32 value);

   bool onAdd() override;
   void onRemove() override;

   // Advances the clock; false once the timer is finished (it fired) or a listener deleted or
   // removed it.
   virtual bool Update(F32 elapsedSeconds);

   // A negative time is refused: false and nothing changes.
   bool SetTotalTime(F32 seconds);
   F32 GetTotalTime() const { return endTime - startTime; }
   // The clock is set to the start plus the seconds.
   void SetElapsedTime(F32 seconds);
   // 0 until the start.
   F32 GetElapsedTime() const;
   F32 GetStartTime() const { return startTime; }
   F32 GetEndTime() const { return endTime; }
   F32 GetClock() const { return clock; }

   // A console listener: the method on the object, or the global function when there is no
   // object (or once it is deleted). Null for a list other than 0 and 1.
   KVListener* AddListener(S32 list, const char* method, SimObject* object);
   // Removes the first equal listener; nothing when there is none.
   void RemoveListener(S32 list, const char* method, SimObject* object);
   U32 GetListenerCount(S32 list) const;

   TimerLife GetLife() const { return TimerLife(this); }

protected:
   typedef std::vector<std::unique_ptr<KVListener>> Listeners;

   // Tells every listener of the list the value. False when a listener deleted or removed
   // the timer: nothing of it may be touched then.
   bool NotifyListeners(const Listeners* listeners, F32 value);

   F32 startTime = 0.0f;
   F32 endTime = 0.0f;
   F32 clock = 0.0f;

private:
   class TimeValidator;
   friend class TimerLife;

   Listeners* ListFor(S32 list) const;
   void CallListener(const KVListener& listener, F32 value);

   U32 listenerContext = 0;
   std::unique_ptr<Listeners> updateListeners;
   std::unique_ptr<Listeners> fireListeners;
   F32 delay = 0.0f;
   std::shared_ptr<const KVTimer*> lifeToken;
};

// Starts a new period of the same length each time it fires, until it is ended.
class KVEndlessTimer : public KVTimer
{
public:
   typedef KVTimer Parent;
   DECLARE_CONOBJECT(KVEndlessTimer);

   bool Update(F32 elapsedSeconds) override;
   // Finished at its next update.
   void EndTimer() { ended = true; }
   bool IsEnded() const { return ended; }

private:
   bool ended = false;
};

// Moves the happiness of a resource stack by `count`: spread over its run when animated,
// otherwise all at once when it fires.
class KVHappyTimer : public KVTimer
{
public:
   typedef KVTimer Parent;
   DECLARE_CONOBJECT(KVHappyTimer);
   static void initPersistFields();

   bool Update(F32 elapsedSeconds) override;

   void SetCount(F32 value) { count = value; }
   void SetResource(const char* name) { resource = StringTable->insert(name ? name : "", true); }
   void SetAnimate(bool value) { animate = value; }

private:
   // The happiness change of this update.
   F32 ShareOfUpdate(F32 previousClock, F32 elapsedSeconds, bool keep) const;

   F32 count = 0.0f;
   StringTableEntry resource = StringTable->insert("", true);
   bool animate = true;
};

} // namespace KVG
