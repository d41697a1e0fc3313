#include "Game/World/ObjectSystem/os_scheduler.h"

#include "Game/World/ObjectSystem/os_component.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_database.h"
#include "engine/game/gameHooks.h"
#include "engine/platform/platformTime.h"

namespace KVG {

namespace {

constexpr F64 kFrameBudget = 0.03;
constexpr F64 kMinimumBudget = 0.005;

bool gEnabledTypes[NUM_COMPONENT_IDS] = {true, true, true, true, true, true, true, true, true};

bool IsScheduledType(S32 type)
{
   return type != CID_GODCAM && type != CID_PORTCAM && IsComponentTypeEnabled(type);
}

// Where a pass began: a type, and the owner id of the entry there or that type's end. Kept
// by owner id so that the pass still ends when that entry goes during the pass.
struct PassStart
{
   S32 type = 0;
   bool atEnd = true;
   SimObjectId ownerId = 0;
};

PassStart RememberStart(KVGameObjDB& database)
{
   const KVGameObjDB::Cursor& cursor = database.GetCursor();
   PassStart start;
   start.type = cursor.type;
   start.atEnd = cursor.position == database.GetMap(cursor.type).end();
   start.ownerId = start.atEnd ? 0 : cursor.position->first;
   return start;
}

// One full cycle of the nine types from the start. Next leaves the cursor on the next component
// to visit; the caller moves the cursor past it after the visit.
class Walk
{
public:
   Walk(KVGameObjDB& database, KVGameObjDB::Cursor& cursor, const PassStart& start)
      : database(database), cursor(cursor), start(start)
   {
   }

   bool Next()
   {
      for (;;) {
         const KVGameObjDB::ComponentMap& map = database.GetMap(cursor.type);
         const bool skipped = !IsScheduledType(cursor.type);
         if (returned && cursor.type == start.type) {
            // Back at the start type: the cycle ends at the remembered entry, at the map's end,
            // or at once when the type is not scheduled (it would never be visited).
            if (skipped || cursor.position == map.end())
               return false;
            return start.atEnd || cursor.position->first < start.ownerId;
         }
         if (!skipped && cursor.position != map.end())
            return true;
         cursor.type = (cursor.type + 1) % NUM_COMPONENT_IDS;
         cursor.position = database.GetMap(cursor.type).begin();
         if (cursor.type == start.type)
            returned = true;
      }
   }

private:
   KVGameObjDB& database;
   KVGameObjDB::Cursor& cursor;
   const PassStart start;
   bool returned = false;
};

// Steps the cursor past the visited entry, unless that entry went during the visit (erasing it
// already moved the cursor on).
void MovePast(KVGameObjDB& database, S32 type, SimObjectId ownerId)
{
   KVGameObjDB::Cursor& cursor = database.GetCursor();
   if (cursor.type == type && cursor.position != database.GetMap(type).end() &&
       cursor.position->first == ownerId)
      ++cursor.position;
}

void CatchUpPass(KVGameObjDB& database, const PassStart& start, S64 now)
{
   KVGameObjDB::Cursor cursor = database.GetCursor();
   Walk walk(database, cursor, start);
   while (walk.Next()) {
      cursor.position->second->SetTimestamp(now);
      ++cursor.position;
   }
}

void UpdatePass(KVGameObjDB& database, const PassStart& start, S64 now, S64 deadline)
{
   const F64 frequency = database.GetCounterFrequency();
   KVGameObjDB::Cursor& cursor = database.GetCursor();
   Walk walk(database, cursor, start);
   while (walk.Next()) {
      const S32 type = cursor.type;
      const SimObjectId ownerId = cursor.position->first;
      IComponent* component = cursor.position->second;

      F64 dt = frequency > 0.0 ? F64(now - component->GetTimestamp()) / frequency : 0.0;
      component->SetTimestamp(now);
      if (Game::waiting)
         dt = 0.0;
      try {
         component->Update(F32(dt), nullptr);
      } catch (...) {
         // A failing component must not hold the cursor: the next frame goes on after it.
         MovePast(database, type, ownerId);
         throw;
      }
      MovePast(database, type, ownerId);

      if (Platform::getPerformanceCounter() >= deadline)
         return;
   }
}

} // namespace

bool IsComponentTypeEnabled(S32 componentId)
{
   return componentId >= 0 && componentId < NUM_COMPONENT_IDS && gEnabledTypes[componentId];
}

void SetComponentTypeEnabled(S32 componentId, bool enabled)
{
   if (componentId >= 0 && componentId < NUM_COMPONENT_IDS)
      gEnabledTypes[componentId] = enabled;
}

F64 ComponentScheduler::GetBudget(F32 elapsedSeconds)
{
   const F64 budget = kFrameBudget - F64(elapsedSeconds);
   return budget < kMinimumBudget ? kMinimumBudget : budget;
}

void ComponentScheduler::Run(KVGameObjDB& database, F32 elapsedSeconds)
{
   const S64 now = Platform::getPerformanceCounter();
   const S64 deadline = now + S64(database.GetCounterFrequency() * GetBudget(elapsedSeconds));
   const PassStart start = RememberStart(database);

   if (elapsedSeconds == 0.0f)
      CatchUpPass(database, start, now);
   UpdatePass(database, start, now, deadline);
}

} // namespace KVG
