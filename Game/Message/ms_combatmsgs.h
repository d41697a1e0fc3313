#pragma once
// Messages of combat. What they hold stays on the side that raised them: on the wire they
// carry only the immediate flag.

#include "Game/Message/ms_msg.h"
#include "engine/sim/simObject.h"
#include "src/kvString.h"

namespace KVG {

class CombatStartMsg : public KVMsg
{
public:
   typedef KVMsg Parent;
   DECLARE_CONOBJECT(CombatStartMsg);
   CombatStartMsg();

   SimObjectId GetAttacker() const { return attacker; }
   SimObjectId GetTarget() const { return target; }
   void SetAttacker(SimObjectId id) { attacker = id; }
   void SetTarget(SimObjectId id) { target = id; }

private:
   SimObjectId attacker = 0;
   SimObjectId target = 0;
};

class CombatEndMsg : public KVMsg
{
public:
   typedef KVMsg Parent;
   DECLARE_CONOBJECT(CombatEndMsg);
   CombatEndMsg();

   SimObjectId GetAttacker() const { return attacker; }
   bool GetPlaySound() const { return playSound; }
   void SetAttacker(SimObjectId id) { attacker = id; }
   void SetPlaySound(bool flag) { playSound = flag; }

private:
   SimObjectId attacker = 0;
   bool playSound = false;
};

class BattleEndMsg : public KVMsg
{
public:
   typedef KVMsg Parent;
   DECLARE_CONOBJECT(BattleEndMsg);
   BattleEndMsg();

   const String& GetName() const { return name; }
   void SetName(const char* text) { name = String(text); }

private:
   String name;
};

} // namespace KVG
