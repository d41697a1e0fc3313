// The empty stand-in for the combat manager and the installation point.

#include "Game/AI/Combat/AI_ICombatManager.h"

namespace KVG {

namespace {

class EmptyCombatMan final : public ICombatMan
{
public:
   void Update(F32) override {}
   void Destroy() override {}
};

} // namespace

template <> ICombatMan& Service<ICombatMan>::StandIn()
{
   static EmptyCombatMan standIn;
   return standIn;
}

} // namespace KVG
