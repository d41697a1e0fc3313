#pragma once
// KVResourceCap: one bounded 64-bit amount of the player (experience, gold, wood, water, food or
// people), and KVResourceSlider: the bounded happiness value. Both live on the server and are
// ghosted to every client, which holds a read-only copy for the HUD.
//
// Increases are scaled by the cap's production rate; the fraction left over is carried to the
// next increase. Every changing operation refuses (false) on a client ghost. Arithmetic
// saturates at the 64-bit range, so no amount can wrap around.

#include "engine/core/types.h"
#include "engine/scene/sceneObject.h"

namespace KVG {

class FileStream;

// The fixed bound of the amounts: no count, maximum or limit is raised past it.
constexpr S64 kResourceBound = 999999;

class KVResourceCap : public SceneObject
{
public:
   typedef SceneObject Parent;

   enum Kind : S32
   {
      CAP_COUNTER = 0, // may go down to -999999
      CAP_POOL = 1,    // never below 0
   };
   enum CapMasks : U32
   {
      CountMask = 0x4,
      LowerBoundMask = 0x8,
      MaxMask = 0x10,
      LimitMask = 0x20,
   };

   KVResourceCap();
   DECLARE_CONOBJECT(KVResourceCap);

   bool onAdd() override;
   void onRemove() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   // The cap's part of the resources record: the four amounts (low 32 bits each), the rate,
   // the carried fraction and the carry flag.
   virtual bool SaveToFile(FileStream& stream);
   // Reads the same; stores it only when apply is set (amounts sign-extended).
   virtual bool LoadFromFile(FileStream& stream, bool apply);

   // What the record holds, read apart from storing it, so that a whole resources record can
   // be checked before any of it is stored.
   struct Record
   {
      S32 count = 0, lowerBound = 0, max = 0, limit = 0;
      F32 productionRate = 1.0f, carriedFraction = 0.0f;
      bool carryAdded = false;
   };
   static Record ReadRecord(FileStream& stream);
   void ApplyRecord(const Record& record);

   bool SetKind(S32 kind);
   bool CanIncreaseCount(S64 n) const;
   // count >= lowerBound + n, and the like for max and limit; the raising tests hold the fixed
   // bound.
   bool CanDecreaseCount(S64 n) const;
   bool CanIncreaseMax(S64 n) const;
   bool CanDecreaseMax(S64 n) const;
   bool CanIncreaseLimit(S64 n) const;
   bool CanDecreaseLimit(S64 n) const;
   // Scaled by the rate; clamps at the lower of max and limit when it does not fit.
   bool IncreaseCount(S64 n);
   // Scaled; ignores max and limit but never passes the fixed bound.
   bool ForceIncreaseCount(S64 n);
   // Not scaled; clamps at the lower bound.
   bool DecreaseCount(S64 n);
   // Clamped into the lower bound, max and limit.
   bool SetCount(S64 n);
   bool SetCountRaw(S64 n);
   bool SetMax(S64 n);
   bool SetLimit(S64 n);
   bool IncreaseMax(S64 n);
   bool IncreaseLimit(S64 n);
   bool DecreaseMax(S64 n);
   bool DecreaseLimit(S64 n);
   bool ForceDecreaseMax(S64 n);
   bool ForceDecreaseLimit(S64 n);
   // With refresh on the server, every player building recomputes its production.
   bool SetProductionRate(F32 rate, bool refresh);
   // Loads all four amounts at once (the resources' start values).
   void SetAmounts(S64 newCount, S64 newLowerBound, S64 newMax, S64 newLimit);

   S64 GetCount() const { return count; }
   S64 GetLowerBound() const { return lowerBound; }
   S64 GetMax() const { return max; }
   S64 GetLimit() const { return limit; }
   F32 GetProductionRate() const { return productionRate; }
   F32 GetCarriedFraction() const { return carriedFraction; }
   // Whether the last scaled increase gained a whole unit from the carried fraction.
   bool GetCarryAdded() const { return carryAdded; }
   bool IsMaxed() const { return count >= max || count >= limit; }
   bool IsExhausted() const { return count <= lowerBound; }

private:
   // The whole amount of a scaled increase, carrying the fraction; runs even when the
   // increase then fails.
   S64 ScaleIncrease(S64 n);
   // Shared by the raising and lowering of max and limit.
   bool RaiseBound(S64& field, S64 n, U32 mask);
   bool LowerBound(S64& field, S64 n, U32 mask, bool adjustCount);
   bool CanChange() const { return isServerObject(); }

   S64 count = 0;
   S64 lowerBound = -kResourceBound;
   S64 max = kResourceBound;
   S64 limit = kResourceBound;
   F32 productionRate = 1.0f;
   F32 carriedFraction = 0.0f;
   bool carryAdded = false;
};

class KVResourceSlider : public SceneObject
{
public:
   typedef SceneObject Parent;

   enum SliderMasks : U32
   {
      CountMask = 0x4,
   };
   // The operations test against these, whatever the stored minimum and maximum say.
   static constexpr F32 kBound = 500000.0f;

   KVResourceSlider();
   DECLARE_CONOBJECT(KVResourceSlider);

   bool onAdd() override;
   void onRemove() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   // Count, minimum, maximum and rate.
   virtual bool SaveToFile(FileStream& stream);
   virtual bool LoadFromFile(FileStream& stream, bool apply);

   struct Record
   {
      F32 count = 0.0f, minimum = 0.0f, maximum = 0.0f, rate = 1.0f;
   };
   static Record ReadRecord(FileStream& stream);
   void ApplyRecord(const Record& record);

   bool SetCount(F32 x);
   // rate × x is added; a negative amount lowers the count, testing only the upper bound.
   bool IncreaseCount(F32 x);
   bool DecreaseCount(F32 x);

   F32 GetCount() const { return count; }
   F32 GetMinimum() const { return minimum; }
   F32 GetMaximum() const { return maximum; }
   F32 GetRate() const { return rate; }

private:
   F32 count = 0.0f;
   F32 minimum = -kBound;
   F32 maximum = kBound;
   F32 rate = 1.0f;
};

} // namespace KVG
