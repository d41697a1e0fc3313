// The script globals of the shared numbers, registered once at start-up.

#include "engine/game/gameConstants.h"

#include "engine/console/console.h"

namespace GameConstants {

// Each row pairs a script name with a C++ enumerator, and the two are spelled separately, so
// renaming one leaves the other as it was. Similar names can carry different values:
// "BuildingState::Construction" is 1 but "Texture::Construction" is 4, and "Disaster::None" is 9
// while "DisasterStack::None" is 0. The type masks are cast to S32, the type of the value field.
// The table is const yet visible to other files, because the header declares it extern.
const Constant kConstants[] = {
   // Type masks; CliffObjectType stands after CommandObjectType, and 0x200000 has no name.
   {"TypeMasks::DefaultObjectType", S32(DefaultObjectType)},
   {"TypeMasks::StaticObjectType", S32(StaticObjectType)},
   {"TypeMasks::GameBaseObjectType", S32(GameBaseObjectType)},
   {"TypeMasks::ShapeBaseObjectType", S32(ShapeBaseObjectType)},
   {"TypeMasks::DecalManagerObjectType", S32(DecalManagerObjectType)},
   {"TypeMasks::EnvironmentObjectType", S32(EnvironmentObjectType)},
   {"TypeMasks::TerrainObjectType", S32(TerrainObjectType)},
   {"TypeMasks::WaterObjectType", S32(WaterObjectType)},
   {"TypeMasks::InteriorObjectType", S32(InteriorObjectType)},
   {"TypeMasks::PlayerObjectType", S32(PlayerObjectType)},
   {"TypeMasks::PhysicalZoneObjectType", S32(PhysicalZoneObjectType)},
   {"TypeMasks::ShadowCasterObjectType", S32(ShadowCasterObjectType)},
   {"TypeMasks::ComponentObjectType", S32(ComponentObjectType)},
   {"TypeMasks::GameObjectType", S32(GameObjectType)},
   {"TypeMasks::ResourceObjectType", S32(ResourceObjectType)},
   {"TypeMasks::CameraObjectType", S32(CameraObjectType)},
   {"TypeMasks::BuildingObjectType", S32(BuildingObjectType)},
   {"TypeMasks::CharacterObjectType", S32(CharacterObjectType)},
   {"TypeMasks::PropObjectType", S32(PropObjectType)},
   {"TypeMasks::TaskObjectType", S32(TaskObjectType)},
   {"TypeMasks::CommandObjectType", S32(CommandObjectType)},
   {"TypeMasks::CliffObjectType", S32(CliffObjectType)},
   {"TypeMasks::SpawnPointObjectType", S32(SpawnPointObjectType)},
   {"TypeMasks::CombatObjectType", S32(CombatObjectType)},
   {"TypeMasks::PortraitObjectType", S32(PortraitObjectType)},
   {"TypeMasks::WalkingObjectType", S32(WalkingObjectType)},

   {"BuildingState::NoState", NoState},
   {"BuildingState::Construction", Construction},
   {"BuildingState::Production", Production},
   {"BuildingState::Destruction", Destruction},

   {"SnapGrid::Detail", SnapDetail},
   {"SnapGrid::Object", SnapObject},
   {"SnapGrid::Terrain", SnapTerrain},

   {"Resource::Experience", Experience},
   {"Resource::Gold", Gold},
   {"Resource::Wood", Wood},
   {"Resource::Water", Water},
   {"Resource::Food", Food},
   {"Resource::People", People},
   {"Resource::Happiness", Happiness},
   {"Resource::Count", ResourceCount},

   {"Detail::Low", DetailLow},
   {"Detail::Medium", DetailMedium},
   {"Detail::High", DetailHigh},

   {"Texture::Construction", TextureConstruction},
   {"Texture::Road", TextureRoad},

   {"Experience::MaxRequirements", ExperienceMaxRequirements},

   {"Disaster::None", NoDisaster},
   {"Disaster::Plague", Plague},
   {"Disaster::Famine", Famine},
   {"Disaster::Drought", Drought},
   {"Disaster::Bandit", Bandit},
   {"Disaster::Animal", Animal},
   {"Disaster::Tornado", Tornado},
   {"Disaster::Fire", Fire},
   {"Disaster::Earthquake", Earthquake},

   {"Point::Spawn", PointSpawn},
   {"Point::Hero", PointHero},
   {"Point::Scenario", PointScenario},
   {"Point::Animal", PointAnimal},
   {"Point::Bandit", PointBandit},
   {"Point::Count", PointCount},

   {"TextureManager::High", TextureQualityHigh},
   {"TextureManager::Low", TextureQualityLow},

   {"BitmapPos::UL", BitmapUL},
   {"BitmapPos::TOP", BitmapTop},
   {"BitmapPos::UR", BitmapUR},
   {"BitmapPos::RIGHT", BitmapRight},
   {"BitmapPos::LR", BitmapLR},
   {"BitmapPos::BOTTOM", BitmapBottom},
   {"BitmapPos::LL", BitmapLL},
   {"BitmapPos::LEFT", BitmapLeft},

   {"TaskButton::Okay", TaskButtonOkay},
   {"TaskButton::Accept", TaskButtonAccept},
   {"TaskButton::More", TaskButtonMore},

   {"ProfileText::Okay", ProfileOkay},
   {"ProfileText::Empty", ProfileEmpty},
   {"ProfileText::Invalid", ProfileInvalid},
   {"ProfileText::Duplicate", ProfileDuplicate},

   {"DisasterStack::Push", StackPush},
   {"DisasterStack::Pop", StackPop},
   {"DisasterStack::None", StackNone},
};

// The header declares the array without a bound, so code elsewhere cannot work out its size and
// has to use this count. The size is known here because the full initialiser stands above.
const U32 kConstantCount = HW_ARRAY_SIZE(kConstants);
// The 26 type masks and the 56 rows after them make 82. Adding or dropping a row stops the build
// until this number is changed too. Only the count is checked: a misspelled name, a wrong value,
// or one row lost while another is doubled still compiles.
static_assert(HW_ARRAY_SIZE(kConstants) == 82, "the start-up publishes 82 constants");

// Has to run before any script that reads these globals. A second call writes the same values
// again.
void registerAll()
{
   // The row {"Disaster::Fire", Fire} becomes $Disaster::Fire with the value 6. If two rows shared
   // a name, the later one would win, since the rows are written in table order.
   for (const Constant& c : kConstants)
      Con::setIntVariable(c.name, c.value);
}

} // namespace GameConstants
