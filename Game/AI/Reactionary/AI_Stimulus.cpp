/*
 * Tests points against a stimulus's circle and moves the stimulus to and from a saved game. Save
 * and Load share one untagged layout: the affected ids, the source, the name, then a tail of fixed
 * size. Load checks the remaining bytes before the ids and again after the name, whose length is
 * not known beforehand.
 */
#include "Game/AI/Reactionary/AI_Stimulus.h"

#include "Game/AI/AI_SavedObjectIds.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// What follows the affected ids: the source, at least a name's NUL, then the fixed part (three
// floats, the flag, the id and the three option bytes).
constexpr S32 kFixedTail = 12 + 1 + 4 + 3;
// Comes to 4 + 1 + 20 = 25 bytes, so a record with two affected ids needs at least 8 + 25 = 33
// bytes after its count.
constexpr S32 kMinimumTail = 4 + 1 + kFixedTail;

} // namespace

AIStimulus::AIStimulus(const char* name, SimObjectId source, F32 radius, F32 x, F32 y, bool isStatic)
   : source(source), name(name ? name : ""), radius(radius), x(x), y(y), isStatic(isStatic)
{
}

void AIStimulus::SetOption(U8 value)
{
   optionSet = true;
   optionValue = value;
   optionInverted = value == 0;
}

bool AIStimulus::ContainsPoint(F32 px, F32 py) const
{
   // The bounding box rejects far points cheaply. It also makes a negative radius contain nothing,
   // which the squared comparison below would not.
   if (px < x - radius || py < y - radius || px > x + radius || py > y + radius)
      return false;
   const F32 dx = x - px;
   const F32 dy = y - py;
   // With radius 5 around (0, 0), point (3, 4) gives 25 <= 25 and is inside; (4, 4) passes the box
   // but gives 32 and is outside.
   return dx * dx + dy * dy <= radius * radius;
}

bool AIStimulus::Save(FileStream& stream) const
{
   stream.WriteInt(S32(affected.size()));
   for (const SimObjectId object : affected)
      stream.WriteInt(SavedIdOfObject(object));
   stream.WriteInt(SavedIdOfObject(source));
   stream.WriteString(name);
   stream.WriteFloat(x);
   stream.WriteFloat(y);
   stream.WriteFloat(radius);
   stream.WriteBool(isStatic);
   stream.WriteInt(id);
   stream.WriteBool(optionSet);
   stream.WriteChar(char(optionValue));
   stream.WriteBool(optionInverted);
   return !stream.HasFailed();
}

bool AIStimulus::Load(FileStream& stream)
{
   const S32 count = stream.ReadInt();
   if (!stream.CountFits(count, 4) || S64(count) * 4 + kMinimumTail > stream.BytesLeft())
      return false;
   // Filled apart from this object, which is assigned only once the whole record has been read.
   AIStimulus read;
   for (S32 i = 0; i < count; i++)
      read.affected.push_back(ObjectIdOfSaved(stream.ReadInt()));
   read.source = ObjectIdOfSaved(stream.ReadInt());
   read.name = stream.ReadString();
   if (stream.BytesLeft() < kFixedTail)
      return false;
   read.x = stream.ReadFloat();
   read.y = stream.ReadFloat();
   read.radius = stream.ReadFloat();
   read.isStatic = stream.ReadBool();
   read.id = stream.ReadInt();
   read.optionSet = stream.ReadBool();
   read.optionValue = U8(stream.ReadChar());
   read.optionInverted = stream.ReadBool();
   *this = read;
   return true;
}

} // namespace KVG
