#pragma once
// Text formatting for texts that come from scripts and settings. Such a text is never handed to
// printf: "%s" takes the next argument in order (none left gives ""), "%%" gives "%", and any
// other "%x" is copied as it stands, so a stray "%n" or "%d" can do no harm.

#include <string>

#include "engine/core/types.h"

namespace KVG {

// At most `replacements` "%s" are replaced (later ones stay as written); the result is cut at
// `limit` bytes.
std::string FormatScriptText(const char* format, const char* const* arguments, S32 argumentCount,
                             S32 replacements, U32 limit);

// The object string form: the first "%s" takes the argument; at most 255 characters.
std::string FormatObjectString(const char* format, const char* argument);

} // namespace KVG
