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

ICombatMan* gInstalled = nullptr;

} // namespace

ICombatMan& ICombatMan::Get()
{
   static EmptyCombatMan standIn;
   return gInstalled ? *gInstalled : standIn;
}

void ICombatMan::Install(ICombatMan* manager)
{
   gInstalled = manager;
}

} // namespace KVG
