#pragma once
// Inside the OS layer only: the registry's contents and its text form.
//
//   [HKEY_CURRENT_USER\SOFTWARE\Kavrel Games\Harnwick II]
//   Path=s:/home/user/harnwick
//   Count=d:12
//
// Names, values and key names are percent-escaped (controls, bytes 0x7F and up, and
// "%=[];#"), so any text round trips on one line.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/platformRegistry.h"

namespace Platform::Registry {

struct Value
{
   std::string name;
   bool isDword = false;
   std::string text;
   U32 dword = 0;
};

struct Key
{
   Root root = HKEY_CURRENT_USER;
   std::vector<std::string> path;
   std::vector<Value> values;
};

struct Contents
{
   std::vector<Key> keys;
};

std::vector<std::string> splitKeyPath(std::string_view keyPath);
// False for damaged text; out is then empty.
bool parseContents(std::string_view text, Contents& out);
std::string formatContents(const Contents& contents);

} // namespace Platform::Registry
