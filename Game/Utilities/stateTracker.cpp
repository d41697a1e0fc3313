/*
 * Holds one entity's place in a state machine and moves it to and from a stream. SaveToFile and
 * LoadFromFile go through the same four fields in the same order, so a change in one needs the
 * same change in the other.
 */
#include "Game/Utilities/stateTracker.h"

#include <cmath>

#include "src/kvFileStream.h"

namespace KVG {

StateTracker::StateTracker(void* owner)
   : restart(true), stateIndex(0), pendingExit(-1), owner(owner), timeInState(0.0f)
{
}

StateTracker::~StateTracker() = default;

void StateTracker::SetStateIndex(S32 index)
{
   stateIndex = index;
}

void StateTracker::Restart()
{
   restart = true;
   stateIndex = 0;
   pendingExit = 0;
   timeInState = 0.0f;
}

void StateTracker::Prime(bool restartFlag)
{
   restart = restartFlag;
   stateIndex = 0;
   pendingExit = -1;
}

bool StateTracker::SaveToFile(FileStream& stream) const
{
   S32 written = stream.WriteBool(restart);
   written += stream.WriteInt(stateIndex);
   written += stream.WriteInt(pendingExit);
   written += stream.WriteFloat(timeInState);
   // The writes return sizes that add up to 1 + 4 + 4 + 4 = 13; a smaller sum means failure.
   return written == kRecordSize;
}

bool StateTracker::LoadFromFile(FileStream& stream)
{
   if (!stream.IsReadMode() || stream.BytesLeft() < kRecordSize)
      return false;
   const char flag = stream.ReadChar();
   const S32 index = stream.ReadInt();
   const S32 exitIndex = stream.ReadInt();
   const F32 seconds = stream.ReadFloat();
   // The values stay in locals until this check has passed, which keeps a refused record from half
   // changing the tracker.
   if ((flag != 0 && flag != 1) || !std::isfinite(seconds))
      return false;
   restart = flag != 0;
   stateIndex = index;
   pendingExit = exitIndex;
   timeInState = seconds;
   return true;
}

} // namespace KVG
