#pragma once
// CommandData: the datablock of one command button. Components list the buttons they offer
// by datablock; the HUD shows them with these texts and icons.
//
// "btnRequire" is write-only: every non-empty assignment appends a requirement text, read back
// by index with "getReq".

#include <vector>

#include "engine/core/mPoint.h"
#include "engine/game/gameBase.h"

namespace KVG {

class CommandData : public GameBaseData
{
public:
   typedef GameBaseData Parent;
   DECLARE_CONOBJECT(CommandData);
   CommandData() = default;

   static void initPersistFields();

   // After the engine's datablock data: the texts and numbers each behind a flag (clear for
   // an empty text or a zero number), the requirement list, then the chance's raw bits.
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   // Null outside the list.
   StringTableEntry GetRequirement(S32 index) const;
   S32 GetRequirementCount() const { return S32(requirements.size()); }

   StringTableEntry btnSelect = nullptr;
   StringTableEntry btnUpdate = nullptr;
   StringTableEntry btnText = nullptr;
   StringTableEntry btnSelector = nullptr;
   StringTableEntry btnDisableImage = nullptr;
   StringTableEntry btnIconEnabled = nullptr;
   StringTableEntry btnIconDisabled = nullptr;
   Point2I btnIconOffset = Point2I(0, 0);
   StringTableEntry xpCheck = nullptr;
   S32 goldCost = 0;
   F32 chance = 0.0f;

private:
   static bool setRequire(ConsoleObject* obj, const char* data);
   static const char* getRequire(ConsoleObject* obj, const char* data);

   StringTableEntry requireScratch = nullptr; // never read: the field is write-only
   std::vector<StringTableEntry> requirements;
};

} // namespace KVG
