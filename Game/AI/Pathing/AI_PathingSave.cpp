// The pathing companion's saved record.

#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/core/stringTable.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

void WritePoint(FileStream& stream, const Point2F& point)
{
   stream.WriteFloat(point.x);
   stream.WriteFloat(point.y);
}

Point2F ReadPoint(FileStream& stream)
{
   // Read into named locals because C++ leaves the evaluation order of call arguments open; two
   // reads inside the constructor call could swap x and y.
   const F32 x = stream.ReadFloat();
   const F32 y = stream.ReadFloat();
   return Point2F(x, y);
}

void WriteCell(FileStream& stream, const Point2I& cell)
{
   stream.WriteInt(cell.x);
   stream.WriteInt(cell.y);
}

Point2I ReadCell(FileStream& stream)
{
   const S32 x = stream.ReadInt();
   const S32 y = stream.ReadInt();
   return Point2I(x, y);
}

} // namespace

// The record carries no field tags, so Load has to read the same fields in the same order and
// widths; a field added here must be added there at the same place.
bool AIPathing::Save(FileStream& stream) const
{
   stream.WriteFloat(speed);
   stream.WriteFloat(speedScalar);
   stream.WriteInt(S32(waypoints.size()));
   for (const Point2F& point : waypoints)
      WritePoint(stream, point);
   WritePoint(stream, position);
   WritePoint(stream, lastStart);
   WritePoint(stream, direction);
   WritePoint(stream, goal);
   WriteCell(stream, goalCell);
   stream.WriteBool(pathRequested);
   stream.WriteString(gridName);
   WriteCell(stream, zoneCell);
   stream.WriteInt(S32(zones.size()));
   for (const StringTableEntry name : zones)
      stream.WriteString(String(name));
   stream.WriteBool(zoneChanged);
   // Runtime ids are not written. The owner goes out as its save id, and an owner that is unset or
   // no longer a game object as 0.
   const KVGameObj* owner = ownerId > 0 ? GameObjectFromId(SimObjectId(ownerId)) : nullptr;
   stream.WriteInt(owner ? owner->GetSaveID() : 0);
   stream.WriteBool(waiting);
   stream.WriteInt(flockId);
   return true;
}

bool AIPathing::Load(FileStream& stream)
{
   waypoints.clear();
   speed = stream.ReadFloat();
   speedScalar = stream.ReadFloat();
   // The count is widened to 64 bits before it is multiplied: 600,000,000 waypoints would need
   // 4,800,000,000 bytes, which overflows 32 bits and could slip past the check.
   const S32 count = stream.ReadInt();
   // Two floats a waypoint: a count the rest of the file cannot hold is damage.
   if (count < 0 || S64(count) * 8 > S64(stream.BytesLeft()))
      return false;
   for (S32 i = 0; i < count; i++)
      waypoints.push_back(ReadPoint(stream));
   position = ReadPoint(stream);
   lastStart = ReadPoint(stream);
   direction = ReadPoint(stream);
   goal = ReadPoint(stream);
   goalCell = ReadCell(stream);
   pathRequested = stream.ReadBool();
   gridName = stream.ReadString();
   zoneCell = ReadCell(stream);
   const S32 zoneCount = stream.ReadInt();
   if (zoneCount < 0 || S64(zoneCount) * 4 > S64(stream.BytesLeft()))
      return false;
   zones.clear();
   // The string read is a temporary that dies with the statement, so zones keeps the string
   // table's entry instead of a pointer into it.
   for (S32 i = 0; i < zoneCount; i++)
      zones.push_back(StringTable->insert(stream.ReadString().CStr()));
   zoneChanged = stream.ReadBool();
   // Turns the save id back into the id the object has in this run; an owner that is not found
   // becomes 0, the same as none.
   const SimObject* owner = ISavedGame::Get().FindGameObject(stream.ReadInt());
   ownerId = owner ? S32(owner->getId()) : 0;
   waiting = stream.ReadBool();
   flockId = stream.ReadInt();
   // Neither options nor occupancyCell is in the record, so both are reset here rather than
   // keeping what the object held before loading.
   options = kDefaultOptions;
   occupancyCell = Point2I(0, 0);
   return true;
}

} // namespace KVG
