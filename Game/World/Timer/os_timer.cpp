/*
 * Runs a clock for each timer and calls its listeners as that clock passes the start and the end.
 * A timer enters the timer manager in onAdd and leaves it in onRemove. Update returns false when
 * the timer is finished or gone, and a listener may have deleted it during the call. The derived
 * timers therefore take a TimerLife before calling the parent's Update and check it before
 * touching a member again.
 */
#include "Game/World/Timer/os_timer.h"

#include "Game/Utilities/objectNamespace.h"
#include "Game/World/Timer/os_ihappiness.h"
#include "Game/World/Timer/os_timerman.h"
#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/console/typeValidators.h"
#include "engine/core/memory.h"

namespace KVG {

//------------------------------------------------------------------------------------------
// Life

TimerLife::TimerLife(const KVTimer* timer) : token(timer ? timer->lifeToken : nullptr) {}

bool TimerLife::IsLive() const
{
   // The timer holds the only lasting reference to the token, so the lock fails once the timer is
   // freed. isRemoved covers a timer that is removed but still in memory.
   const std::shared_ptr<const KVTimer*> held = token.lock();
   return held && !(*held)->isRemoved();
}

//------------------------------------------------------------------------------------------
// Fields

// Runs after the engine stored `time` (into the end) or `delay`: the end becomes
// start + time, and a new delay moves the start and the end together.
class KVTimer::TimeValidator : public TypeValidator
{
public:
   explicit TimeValidator(S32 validatorKind) : kind(validatorKind) {}

   void validateType(SimObject* object, void*) override
   {
      KVTimer* timer = dynamic_cast<KVTimer*>(object);
      if (!timer)
         return;
      if (kind == 0) {
         // The engine has just overwritten the end with the bare length. With a delay of 2, a time
         // of 5 becomes the end point 7.
         timer->endTime = timer->endTime + timer->startTime;
      } else {
         // Takes the old start out of the end before replacing it, so the length is kept. A time
         // of 5 set first and a delay of 2 set second also give 2 and 7.
         timer->endTime = timer->endTime - timer->startTime + timer->delay;
         timer->startTime = timer->delay;
      }
   }

private:
   S32 kind;
};

void KVTimer::initPersistFields()
{
   Parent::initPersistFields();
   static TimeValidator timeValidator(0);
   static TimeValidator delayValidator(1);
   addFieldV("time", TypeF32, Offset(endTime, KVTimer), &timeValidator,
             "Sets the time in seconds that the timer will last.");
   addFieldV("delay", TypeF32, Offset(delay, KVTimer), &delayValidator,
             "Sets the delay in seconds that indicates how long the timer will wait before starting.");
}

//------------------------------------------------------------------------------------------
// Timer

KVTimer::KVTimer()
   : updateListeners(hwNewNothrow Listeners), fireListeners(hwNewNothrow Listeners),
     lifeToken(std::make_shared<const KVTimer*>(this))
{
}

KVTimer::~KVTimer() = default;

bool KVTimer::onAdd()
{
   if (!Parent::onAdd())
      return false;
   if (getName())
      LinkObjectNamespace(this);
   KVTimerMan::Get().AddTimer(this);
   return true;
}

void KVTimer::onRemove()
{
   KVTimerMan::Get().RemoveTimer(this);
   UnlinkObjectNamespace(this);
   Parent::onRemove();
}

bool KVTimer::Update(F32 elapsedSeconds)
{
   clock += elapsedSeconds;
   // Listeners get the raw clock, delay included. With an end of 7 and a clock that reaches 7.1,
   // the update listeners are told 7.1 and then the fire listeners 7.
   if (clock >= startTime && !NotifyListeners(updateListeners.get(), clock))
      return false;
   if (clock < endTime)
      return true;
   if (!NotifyListeners(fireListeners.get(), endTime))
      return false;
   // Nothing of the timer is read after this call.
   KVTimerMan::Get().SendFireMessage(this);
   return false;
}

bool KVTimer::SetTotalTime(F32 seconds)
{
   if (seconds < 0.0f)
      return false;
   endTime = startTime + seconds;
   return true;
}

void KVTimer::SetElapsedTime(F32 seconds)
{
   clock = startTime + seconds;
}

F32 KVTimer::GetElapsedTime() const
{
   return clock <= startTime ? 0.0f : clock - startTime;
}

// Null for an unknown list number or a list that could not be allocated; each caller tests for it.
KVTimer::Listeners* KVTimer::ListFor(S32 list) const
{
   switch (list) {
   case kUpdateListeners: return updateListeners.get();
   case kFireListeners: return fireListeners.get();
   default: return nullptr;
   }
}

KVListener* KVTimer::AddListener(S32 list, const char* method, SimObject* object)
{
   Listeners* listeners = ListFor(list);
   if (!listeners)
      return nullptr;
   // The list owns the listener, and the returned pointer is good until it is removed or the timer
   // goes. Equal listeners may be added more than once, and RemoveListener then takes out one per
   // call.
   listeners->emplace_back(hwNew KVListener(method, object));
   return listeners->back().get();
}

void KVTimer::RemoveListener(S32 list, const char* method, SimObject* object)
{
   Listeners* listeners = ListFor(list);
   if (!listeners)
      return;
   const KVListener wanted(method, object);
   for (auto it = listeners->begin(); it != listeners->end(); ++it) {
      if (**it == wanted) {
         listeners->erase(it);
         return;
      }
   }
}

U32 KVTimer::GetListenerCount(S32 list) const
{
   const Listeners* listeners = ListFor(list);
   return listeners ? U32(listeners->size()) : 0;
}

bool KVTimer::NotifyListeners(const Listeners* listeners, F32 value)
{
   if (!listeners)
      return true;
   const TimerLife life(this);
   // A listener may add or remove listeners, or delete the timer with its lists.
   for (std::size_t i = 0; i < listeners->size();) {
      const KVListener* current = (*listeners)[i].get();
      CallListener(*current, value);
      // This test must come before the list is touched again, because the list is freed with the
      // timer.
      if (!life.IsLive())
         return false;
      // Moves on only if the listener is still in its slot. If A in the list A, B, C removes
      // itself, B slides into slot 0 and is called next. An index is used because adding a
      // listener may reallocate the vector.
      if (i < listeners->size() && (*listeners)[i].get() == current)
         i++;
   }
   return true;
}

void KVTimer::CallListener(const KVListener& listener, F32 value)
{
   if (listener.IsNative()) {
      // The stored pointer must have this exact signature, as nothing checks it at the call.
      reinterpret_cast<NativeListener>(listener.GetNative())(listenerContext, value);
      return;
   }
   const KVConListener* console = listener.GetConListener();
   if (!console)
      return;
   // Copied: the call may delete the listener.
   const String method = console->GetMethod();
   if (SimObject* object = console->GetObject())
      Con::executef(object, method.CStr(), value);
   else
      Con::executef(method.CStr(), value);
}

//------------------------------------------------------------------------------------------
// Endless timer

bool KVEndlessTimer::Update(F32 elapsedSeconds)
{
   const TimerLife life(this);
   const bool keep = Parent::Update(elapsedSeconds);
   if (!life.IsLive())
      return false;
   // Tested after the parent's update, so a fire listener that calls EndTimer prevents the new
   // period.
   if (!keep && !ended) {
      // The clock runs on, so the overshoot counts toward the new period.
      const F32 oldEnd = endTime;
      // The new end needs the old start, so the start is moved last. A period from 2 to 7 becomes
      // 7 to 12. One update moves on by a single period, so after a long frame the following
      // updates fire until the clock is caught up.
      endTime = oldEnd + (oldEnd - startTime);
      startTime = oldEnd;
   }
   return !ended;
}

//------------------------------------------------------------------------------------------
// Happiness timer

void KVHappyTimer::initPersistFields()
{
   Parent::initPersistFields();
   addField("count", TypeF32, Offset(count, KVHappyTimer),
            "How the happiness count should be modified (positive increases, negative decreases)");
   addField("resource", TypeCaseString, Offset(resource, KVHappyTimer),
            "Name of KVResource to modify (should be a server object)");
   addField("animate", TypeBool, Offset(animate, KVHappyTimer),
            "If the happiness timer should be animated (true animated, false does not animate)");
}

bool KVHappyTimer::Update(F32 elapsedSeconds)
{
   // Read before the parent advances the clock; the last share is measured from here.
   const F32 previousClock = clock;
   const TimerLife life(this);
   const bool keep = Parent::Update(elapsedSeconds);
   if (!life.IsLive())
      return false;
   IHappiness& happiness = IHappiness::Get();
   if (!happiness.HasHappiness(resource))
      return false;
   // A run of no length cannot be spread, so its count is paid at once on firing.
   const bool spread = animate && endTime != startTime;
   if (spread ? startTime <= previousClock : !keep)
      happiness.IncreaseHappiness(resource, ShareOfUpdate(previousClock, elapsedSeconds, keep));
   return keep;
}

F32 KVHappyTimer::ShareOfUpdate(F32 previousClock, F32 elapsedSeconds, bool keep) const
{
   if (!animate || endTime == startTime)
      return count;
   const F32 run = endTime - startTime;
   // The last update counts only up to the end. With a count of 10, a run of 5 and updates of 2
   // seconds from the start, the shares are 4, 4 and 2.
   return keep ? elapsedSeconds / run * count : (endTime - previousClock) / run * count;
}

IMPLEMENT_CONOBJECT(KVTimer);
IMPLEMENT_CONOBJECT(KVEndlessTimer);
IMPLEMENT_CONOBJECT(KVHappyTimer);

} // namespace KVG
