/*
 * Implements a bounded 64-bit amount (the cap) and a bounded float (the slider), both sent to
 * clients as ghosts. Cap changes use saturating arithmetic, so sums near the ends of the 64-bit
 * range cannot wrap, and they set mask bits that packUpdate turns into flagged values. Increases
 * are first scaled by the production rate, with the fraction carried to the next call. Reading a
 * saved record is separate from applying it, which lets a caller check a whole file before it
 * changes an object.
 */
#include "Game/UI/HUD/ui_resourcesCap.h"

#include <cmath>
#include <limits>

#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/bitStream.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

constexpr S64 kS64Max = std::numeric_limits<S64>::max();
constexpr S64 kS64Min = std::numeric_limits<S64>::min();

S64 AddSat(S64 a, S64 b)
{
   S64 sum = 0;
   if (__builtin_add_overflow(a, b, &sum))
      return b > 0 ? kS64Max : kS64Min;
   return sum;
}

S64 SubSat(S64 a, S64 b)
{
   S64 difference = 0;
   if (__builtin_sub_overflow(a, b, &difference))
      return b < 0 ? kS64Max : kS64Min;
   return difference;
}

// Truncated toward zero and held inside the 64-bit range; NaN gives 0.
S64 ToS64(F64 value)
{
   if (std::isnan(value))
      return 0;
   // 2^63 is about 9.22e18, and converting a double outside the range of S64 is undefined, so the
   // cut comes a little earlier.
   if (value >= 9.2e18)
      return kS64Max;
   if (value <= -9.2e18)
      return kS64Min;
   return S64(value);
}

void WriteFlagged(BitStream* stream, bool set, S64 value)
{
   if (stream->writeFlag(set))
      stream->write(value);
}

void ReadFlagged(BitStream* stream, S64& value)
{
   if (stream->readFlag())
      stream->read(&value);
}

} // namespace

IMPLEMENT_CO_NETOBJECT(KVResourceCap);

KVResourceCap::KVResourceCap()
{
   mNetFlags |= Ghostable | ScopeAlways;
}

bool KVResourceCap::onAdd()
{
   if (!NetObject::onAdd())
      return false;
   addToScene();
   return true;
}

void KVResourceCap::onRemove()
{
   removeFromScene();
   NetObject::onRemove();
}

// The four flags and values have a fixed order that unpackUpdate repeats. A value whose bit is not
// set costs one flag, and the client keeps its old number.
U32 KVResourceCap::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   WriteFlagged(stream, (mask & CountMask) != 0, count);
   WriteFlagged(stream, (mask & LowerBoundMask) != 0, lowerBound);
   WriteFlagged(stream, (mask & MaxMask) != 0, max);
   WriteFlagged(stream, (mask & LimitMask) != 0, limit);
   return retained;
}

void KVResourceCap::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   ReadFlagged(stream, count);
   ReadFlagged(stream, lowerBound);
   ReadFlagged(stream, max);
   ReadFlagged(stream, limit);
}

bool KVResourceCap::SaveToFile(FileStream& stream)
{
   stream.WriteInt(S32(count));
   stream.WriteInt(S32(lowerBound));
   stream.WriteInt(S32(max));
   stream.WriteInt(S32(limit));
   stream.WriteFloat(productionRate);
   stream.WriteFloat(carriedFraction);
   stream.WriteBool(carryAdded);
   return true;
}

bool KVResourceCap::LoadFromFile(FileStream& stream, bool apply)
{
   const Record record = ReadRecord(stream);
   if (apply)
      ApplyRecord(record);
   return true;
}

// The order must match SaveToFile. No cap is changed here, so KVResource can read all the records
// and test the marker before it applies them.
KVResourceCap::Record KVResourceCap::ReadRecord(FileStream& stream)
{
   Record record;
   record.count = stream.ReadInt();
   record.lowerBound = stream.ReadInt();
   record.max = stream.ReadInt();
   record.limit = stream.ReadInt();
   record.productionRate = stream.ReadFloat();
   record.carriedFraction = stream.ReadFloat();
   record.carryAdded = stream.ReadBool();
   return record;
}

void KVResourceCap::ApplyRecord(const Record& record)
{
   // Signed on file: a negative maximum comes back negative.
   SetAmounts(record.count, record.lowerBound, record.max, record.limit);
   productionRate = record.productionRate;
   carriedFraction = record.carriedFraction;
   carryAdded = record.carryAdded;
}

void KVResourceCap::SetAmounts(S64 newCount, S64 newLowerBound, S64 newMax, S64 newLimit)
{
   count = newCount;
   lowerBound = newLowerBound;
   max = newMax;
   limit = newLimit;
   setMaskBits(CountMask | LowerBoundMask | MaxMask | LimitMask);
}

// A pool has a floor of 0, while other kinds can go down to -kResourceBound. Turning a cap with a
// count of -20 into a pool raises the count to 0.
bool KVResourceCap::SetKind(S32 kind)
{
   if (!CanChange())
      return false;
   lowerBound = kind == CAP_POOL ? 0 : -kResourceBound;
   setMaskBits(LowerBoundMask);
   if (count < lowerBound) {
      count = lowerBound;
      setMaskBits(CountMask);
   }
   return true;
}

bool KVResourceCap::CanIncreaseCount(S64 n) const
{
   return count <= SubSat(max, n) && count <= SubSat(limit, n);
}

bool KVResourceCap::CanDecreaseCount(S64 n) const
{
   return count >= AddSat(lowerBound, n);
}

bool KVResourceCap::CanIncreaseMax(S64 n) const
{
   return AddSat(max, n) <= kResourceBound;
}

bool KVResourceCap::CanDecreaseMax(S64 n) const
{
   return max >= AddSat(lowerBound, n);
}

bool KVResourceCap::CanIncreaseLimit(S64 n) const
{
   return AddSat(limit, n) <= kResourceBound;
}

bool KVResourceCap::CanDecreaseLimit(S64 n) const
{
   return limit >= AddSat(lowerBound, n);
}

// Scales n by the production rate and carries the fraction. With a rate of 0.5, two calls with n =
// 5 give 2.5 each: the first returns 2 and carries 0.5, the second reaches a fraction of 1.0,
// returns 3 and sets carryAdded.
S64 KVResourceCap::ScaleIncrease(S64 n)
{
   carryAdded = false;
   const F64 scaled = F64(n) * F64(productionRate);
   S64 whole = ToS64(scaled);
   const F64 fraction = std::isfinite(scaled) ? scaled - F64(whole) + carriedFraction : 0.0;
   carriedFraction = F32(fraction);
   // The small tolerance lets fractions whose float sum falls just short of 1 count as whole; the
   // carry may then end slightly below 0.
   if (fraction + 0.0001 >= 1.0) {
      whole = AddSat(whole, 1);
      carriedFraction -= 1.0f;
      carryAdded = true;
   }
   return whole;
}

// An increase that does not fit fills the count up to the smaller of max and limit and still
// succeeds: at a rate of 1, 95 plus 10 with a max of 100 and a limit of 200 gives 100. With the
// count already at that top it returns false.
bool KVResourceCap::IncreaseCount(S64 n)
{
   if (!CanChange())
      return false;
   const S64 whole = ScaleIncrease(n);
   if (CanIncreaseCount(whole)) {
      count = AddSat(count, whole);
      setMaskBits(CountMask);
      return true;
   }
   const S64 top = max < limit ? max : limit;
   if (count < top) {
      count = top;
      setMaskBits(CountMask);
      return true;
   }
   return false;
}

// Still scaled by the production rate, but tested only against kResourceBound, so the count can
// end above max and limit. An amount that does not fit is refused and not clipped.
bool KVResourceCap::ForceIncreaseCount(S64 n)
{
   if (!CanChange())
      return false;
   const S64 whole = ScaleIncrease(n);
   if (AddSat(count, whole) > kResourceBound)
      return false;
   count = AddSat(count, whole);
   setMaskBits(CountMask);
   return true;
}

// Clips at the lower bound: 5 minus 8 with a bound of 0 gives 0 and true, and a further decrease
// gives false.
bool KVResourceCap::DecreaseCount(S64 n)
{
   if (!CanChange())
      return false;
   const S64 lowered = SubSat(count, n);
   if (lowered >= lowerBound)
      count = lowered;
   else if (count > lowerBound)
      count = lowerBound;
   else
      return false;
   setMaskBits(CountMask);
   return true;
}

// The limit is applied last, after max: 70 with a max of 100 and a limit of 40 becomes 40.
bool KVResourceCap::SetCount(S64 n)
{
   if (!CanChange())
      return false;
   if (n < lowerBound)
      n = lowerBound;
   else if (n > max)
      n = max;
   if (n > limit)
      n = limit;
   count = n;
   setMaskBits(CountMask);
   return true;
}

bool KVResourceCap::SetCountRaw(S64 n)
{
   if (!CanChange())
      return false;
   count = n;
   setMaskBits(CountMask);
   return true;
}

// Leaves the count alone, so it can stand above the new max; IncreaseCount then refuses positive
// amounts until the count has dropped below it.
bool KVResourceCap::SetMax(S64 n)
{
   if (!CanChange() || n < lowerBound)
      return false;
   max = n;
   setMaskBits(MaxMask);
   return true;
}

bool KVResourceCap::SetLimit(S64 n)
{
   if (!CanChange() || n < lowerBound)
      return false;
   limit = n;
   setMaskBits(LimitMask);
   return true;
}

// Shared by max and limit. A raise that would pass kResourceBound stops there and counts as done,
// unless the field already is at the bound.
bool KVResourceCap::RaiseBound(S64& field, S64 n, U32 mask)
{
   if (!CanChange())
      return false;
   if (AddSat(field, n) > kResourceBound) {
      if (field >= kResourceBound)
         return false;
      field = kResourceBound;
   } else
      field = AddSat(field, n);
   setMaskBits(mask);
   return true;
}

// Refuses a step below the lower bound instead of clipping it. With adjustCount a count of 90
// follows a max lowered from 100 to 70; the Force methods pass false and leave it at 90.
bool KVResourceCap::LowerBound(S64& field, S64 n, U32 mask, bool adjustCount)
{
   if (!CanChange() || SubSat(field, n) < lowerBound)
      return false;
   field = SubSat(field, n);
   setMaskBits(mask);
   if (adjustCount && count > field) {
      count = field;
      setMaskBits(CountMask);
   }
   return true;
}

bool KVResourceCap::IncreaseMax(S64 n)
{
   return RaiseBound(max, n, MaxMask);
}

bool KVResourceCap::IncreaseLimit(S64 n)
{
   return RaiseBound(limit, n, LimitMask);
}

bool KVResourceCap::DecreaseMax(S64 n)
{
   return LowerBound(max, n, MaxMask, true);
}

bool KVResourceCap::DecreaseLimit(S64 n)
{
   return LowerBound(limit, n, LimitMask, true);
}

bool KVResourceCap::ForceDecreaseMax(S64 n)
{
   return LowerBound(max, n, MaxMask, false);
}

bool KVResourceCap::ForceDecreaseLimit(S64 n)
{
   return LowerBound(limit, n, LimitMask, false);
}

bool KVResourceCap::SetProductionRate(F32 rate, bool refresh)
{
   if (!CanChange())
      return false;
   productionRate = rate;
   if (refresh)
      if (ObjectMan* manager = ObjectMan::GetInstance())
         manager->RefreshPlayerProduction();
   return true;
}

//------------------------------------------------------------------------------------------

IMPLEMENT_CO_NETOBJECT(KVResourceSlider);

KVResourceSlider::KVResourceSlider()
{
   mNetFlags |= Ghostable | ScopeAlways;
}

bool KVResourceSlider::onAdd()
{
   if (!NetObject::onAdd())
      return false;
   addToScene();
   return true;
}

void KVResourceSlider::onRemove()
{
   removeFromScene();
   NetObject::onRemove();
}

U32 KVResourceSlider::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   if (stream->writeFlag((mask & CountMask) != 0))
      stream->write(count);
   return retained;
}

void KVResourceSlider::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag())
      stream->read(&count);
}

bool KVResourceSlider::SaveToFile(FileStream& stream)
{
   stream.WriteFloat(count);
   stream.WriteFloat(minimum);
   stream.WriteFloat(maximum);
   stream.WriteFloat(rate);
   return true;
}

bool KVResourceSlider::LoadFromFile(FileStream& stream, bool apply)
{
   const Record record = ReadRecord(stream);
   if (apply)
      ApplyRecord(record);
   return true;
}

KVResourceSlider::Record KVResourceSlider::ReadRecord(FileStream& stream)
{
   Record record;
   record.count = stream.ReadFloat();
   record.minimum = stream.ReadFloat();
   record.maximum = stream.ReadFloat();
   record.rate = stream.ReadFloat();
   return record;
}

// Sets the fields directly, without the range test in SetCount. packUpdate sends only the count,
// so only its bit is set.
void KVResourceSlider::ApplyRecord(const Record& record)
{
   count = record.count;
   minimum = record.minimum;
   maximum = record.maximum;
   rate = record.rate;
   setMaskBits(CountMask);
}

bool KVResourceSlider::SetCount(F32 x)
{
   if (!isServerObject() || x < -kBound || x > kBound)
      return false;
   count = x;
   setMaskBits(CountMask);
   return true;
}

// The range test uses the change after scaling by rate. An increase that would pass kBound is
// refused whole and not clipped as in the cap, and a scaled change of 0 also returns false.
bool KVResourceSlider::IncreaseCount(F32 x)
{
   const F32 change = rate * x;
   if (!isServerObject() || count > kBound - change || change == 0.0f)
      return false;
   count += change;
   setMaskBits(CountMask);
   return true;
}

bool KVResourceSlider::DecreaseCount(F32 x)
{
   const F32 change = rate * x;
   // The middle test is count - change < -kBound, rearranged.
   if (!isServerObject() || count < change - kBound || change == 0.0f)
      return false;
   count -= change;
   setMaskBits(CountMask);
   return true;
}

} // namespace KVG
