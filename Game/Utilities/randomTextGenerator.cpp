#include "Game/Utilities/randomTextGenerator.h"

namespace KVG {

namespace {

// The process's generator, for the whole process lifetime.
RandomTextGenerator gRandomTextGenerator;

} // namespace

void RandomTextGenerator::Clear()
{
}

} // namespace KVG
