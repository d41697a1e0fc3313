#pragma once
// Scheduled events on the simulation's virtual clock.

#include "engine/core/types.h"

class SimObject;

class SimEvent
{
public:
   SimEvent() = default;
   virtual ~SimEvent() = default;
   SimEvent(const SimEvent&) = delete;
   SimEvent& operator=(const SimEvent&) = delete;

   // `object` is the object the event was posted on (null for none).
   virtual void process(SimObject* object) = 0;
   // A name for exception reports.
   virtual const char* getEventName() const { return "SimEvent::process"; }

   U32 time = 0;     // virtual ms when it fires
   U32 sequence = 0; // the event id: posting order, never 0
   SimObject* destObject = nullptr;
};

// A script call: schedule(ms, obj, fn, args...) or obj.schedule(ms, method, args...).
class SimConsoleEvent : public SimEvent
{
public:
   // argv[0] is the function or method name; for a method argv[1] is a placeholder for the
   // object id. The texts are copied.
   SimConsoleEvent(S32 argc, const char** argv, bool onObject);
   ~SimConsoleEvent() override;
   void process(SimObject* object) override;
   const char* getEventName() const override;

private:
   S32 mArgc;
   char** mArgv;
   bool mOnObject;
};
