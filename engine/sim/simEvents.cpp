/*
 * Keeps the virtual clock and fires posted events as it moves forward. postEvent stamps an event
 * with its time and a sequence number, which is its id and breaks ties within one time, then files
 * it in three maps; cancelling or firing takes it out of all three and frees it. A destination
 * object's pending count rises on posting and falls on removal, so the two must stay paired. An
 * advance ends with the deferred deletions.
 */
#include "engine/sim/simEvents.h"

#include <cstring>
#include <exception>
#include <map>
#include <unordered_map>

#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simManagerInternal.h"

namespace {

typedef std::pair<SimTime, U32> EventKey; // (time, posting order)

// byTime holds the events in firing order; byId leads from an id to its key there, so cancelling
// needs no scan. Key (100, 7) comes before (100, 8), and both before (101, 2).
struct EventQueue
{
   SimTime currentTime = 0;
   U32 nextSequence = 1;
   bool advancing = false;
   std::map<EventKey, SimEvent*> byTime;
   std::unordered_map<U32, EventKey> byId;
   std::unordered_map<U32, SimTime> postedAt; // for getEventTotalTime
};

EventQueue& queue()
{
   static EventQueue* q = new EventQueue;
   return *q;
}

void dropEvent(EventQueue& q, std::map<EventKey, SimEvent*>::iterator it)
{
   SimEvent* ev = it->second;
   q.byId.erase(ev->sequence);
   q.postedAt.erase(ev->sequence);
   q.byTime.erase(it);
   if (ev->destObject)
      ev->destObject->decPendingEvents();
   delete ev;
}

} // namespace

//------------------------------------------------------------------------------------------

SimConsoleEvent::SimConsoleEvent(S32 argc, const char** argv, bool onObject)
   : mArgc(argc < 0 ? 0 : argc), mArgv(nullptr), mOnObject(onObject)
{
   mArgv = hwNew char * [mArgc > 0 ? mArgc : 1];
   for (S32 i = 0; i < mArgc; i++) {
      const char* text = argv[i] ? argv[i] : "";
      const size_t len = std::strlen(text);
      mArgv[i] = hwNew char[len + 1];
      std::memcpy(mArgv[i], text, len + 1);
   }
}

SimConsoleEvent::~SimConsoleEvent()
{
   for (S32 i = 0; i < mArgc; i++)
      delete[] mArgv[i];
   delete[] mArgv;
}

void SimConsoleEvent::process(SimObject* object)
{
   if (mArgc < 1)
      return;
   // A method call whose object is null is dropped, not run as a plain function.
   if (mOnObject) {
      if (object)
         Con::execute(object, mArgc, const_cast<const char**>(mArgv));
   } else {
      Con::execute(mArgc, const_cast<const char**>(mArgv));
   }
}

const char* SimConsoleEvent::getEventName() const
{
   return mArgc > 0 ? mArgv[0] : "schedule";
}

//------------------------------------------------------------------------------------------

namespace Sim {

SimTime getCurrentTime()
{
   return queue().currentTime;
}

U32 postEvent(SimObject* obj, SimEvent* event, SimTime time)
{
   if (!event)
      return 0;
   if (obj && obj->isDeleted()) {
      // Sim owns the event even when it refuses it, so the caller must not free it.
      delete event;
      return 0;
   }
   EventQueue& q = queue();
   // A past time becomes now: posted for 50 with the clock at 80, the event gets 80, and its total
   // time is 0.
   if (time < q.currentTime)
      time = q.currentTime;
   U32 id = q.nextSequence++;
   if (q.nextSequence == 0)
      q.nextSequence = 1;
   event->time = time;
   event->sequence = id;
   event->destObject = obj;
   if (obj)
      obj->incPendingEvents();
   const EventKey key(time, id);
   q.byTime.emplace(key, event);
   q.byId.emplace(id, key);
   q.postedAt.emplace(id, q.currentTime);
   return id;
}

U32 postCurrentEvent(SimObject* obj, SimEvent* event)
{
   return postEvent(obj, event, queue().currentTime);
}

void cancelEvent(U32 eventId)
{
   EventQueue& q = queue();
   auto idIt = q.byId.find(eventId);
   if (idIt == q.byId.end())
      return;
   auto it = q.byTime.find(idIt->second);
   if (it != q.byTime.end())
      dropEvent(q, it);
}

bool isEventPending(U32 eventId)
{
   return queue().byId.count(eventId) != 0;
}

U32 getEventTimeLeft(U32 eventId)
{
   EventQueue& q = queue();
   auto it = q.byId.find(eventId);
   if (it == q.byId.end())
      return 0;
   const SimTime t = it->second.first;
   return t > q.currentTime ? t - q.currentTime : 0;
}

U32 getEventTotalTime(U32 eventId)
{
   EventQueue& q = queue();
   auto it = q.byId.find(eventId);
   if (it == q.byId.end())
      return 0;
   return it->second.first - q.postedAt[eventId];
}

U32 getPendingEventCount()
{
   return U32(queue().byTime.size());
}

void cancelPendingEvents(SimObject* obj)
{
   if (!obj || !obj->getPendingEventCount())
      return;
   EventQueue& q = queue();
   // Stops once the object's count reaches 0 instead of walking the whole queue. The next iterator
   // is taken first, since dropEvent invalidates the current one.
   for (auto it = q.byTime.begin(); it != q.byTime.end() && obj->getPendingEventCount();) {
      auto next = std::next(it);
      if (it->second->destObject == obj)
         dropEvent(q, it);
      it = next;
   }
}

void clearEvents()
{
   EventQueue& q = queue();
   while (!q.byTime.empty())
      dropEvent(q, q.byTime.begin());
}

void advanceToTime(SimTime target)
{
   EventQueue& q = queue();
   if (q.advancing) {
      // An event handler moving the clock: the running advance finishes the job.
      return;
   }
   q.advancing = true;
   // A script call scheduled during this advance for the moment it was scheduled waits for the
   // next advance, so that a script rescheduling itself with no delay cannot hold the frame
   // forever. Engine events posted while firing still run in the same advance.
   const U32 firstPosted = q.nextSequence;
   // The unsigned distance from firstPosted survives a wrap of the ids. With firstPosted 10 and
   // nextSequence 13, ids 10 to 12 give 0 to 2, below 3, while id 9 gives 4294967295 and counts as
   // posted earlier.
   auto postedNow = [&q, firstPosted](const SimEvent* ev) {
      return U32(ev->sequence - firstPosted) < U32(q.nextSequence - firstPosted) &&
             q.postedAt[ev->sequence] == ev->time && dynamic_cast<const SimConsoleEvent*>(ev);
   };
   auto it = q.byTime.begin();
   while (it != q.byTime.end() && it->first.first <= target) {
      SimEvent* ev = it->second;
      if (postedNow(ev)) {
         ++it;
         continue;
      }
      const EventKey key = it->first;
      // Taken out of the maps before process runs, so that a handler cancelling its own id finds
      // nothing and cannot free the running event.
      q.byId.erase(ev->sequence);
      q.postedAt.erase(ev->sequence);
      q.byTime.erase(it);
      // A handler sees its event's own time, not the target: advancing from 0 to 100, an event at
      // 40 reads 40, and one it posts for 50 still fires in this advance.
      if (ev->time > q.currentTime)
         q.currentTime = ev->time;
      SimObject* obj = ev->destObject;
      if (obj)
         obj->decPendingEvents();
      try {
         ev->process(obj);
      } catch (...) {
         Con::reportException(ev->getEventName(), std::current_exception());
      }
      delete ev;
      // Whatever the handler posted or cancelled, what is left to run comes after this key.
      it = q.byTime.upper_bound(key);
   }
   if (target > q.currentTime)
      q.currentTime = target;
   processDeferredDeletes();
   Con::flushOutput(); // an advance is a frame: its lines go out together
   // Cleared last, so that a clock move asked for during the deletions is ignored too.
   q.advancing = false;
}

void advanceTime(SimTime delta)
{
   advanceToTime(queue().currentTime + delta);
}

} // namespace Sim
