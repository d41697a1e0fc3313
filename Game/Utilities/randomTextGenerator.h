#pragma once
// The random text generator: texts such as settlers' names, made from templates under keys.
// No template is loaded yet; the shutdown clears the (empty) table.

#include "Game/Utilities/singleton.h"

namespace KVG {

class RandomTextGenerator : public Singleton<RandomTextGenerator>
{
public:
   RandomTextGenerator() = default;
   ~RandomTextGenerator() = default;

   // Frees every template; the table is empty afterwards.
   void Clear();
};

} // namespace KVG
