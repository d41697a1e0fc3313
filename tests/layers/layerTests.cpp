// Reads every #include of the source tree and checks the layers: engine/ never includes src/ or
// Game/ (the game's own files inside the engine tree excepted), src/ never includes Game/, and
// folders that once included each other in a circle stay apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include
{
   std::string file; // relative to the source root
   int line;
   std::string target;
};

// The game's files inside the engine tree, built above src/ and Game/ (engine/CMakeLists.txt).
// (std::regex is avoided: gcc 12 warns inside it under the sanitizers, and warnings are errors.)
bool IsEngineExt(const std::string& file)
{
   const auto startsWith = [&](const char* prefix) { return file.rfind(prefix, 0) == 0; };
   const auto inFolder = [&](const char* prefix) {
      return startsWith(prefix) && file.find('/', std::string(prefix).size()) == std::string::npos;
   };
   return file == "engine/game/main.cpp" || file == "engine/game/main.h" ||
          file == "engine/game/harnwickMain.cpp" || inFolder("engine/terrain/hw2terr") ||
          inFolder("engine/terrain/zone") || inFolder("engine/terrain/hw2fog") ||
          file == "engine/game/tsCliff.cpp" || file == "engine/game/tsCliff.h" ||
          file == "engine/game/water.cpp" || file == "engine/game/water.h" || startsWith("engine/ext/") ||
          startsWith("engine/editor/");
}

// The quoted name of an #include line, or "" when the line is none.
std::string IncludedName(const std::string& text)
{
   std::size_t at = text.find_first_not_of(" \t");
   if (at == std::string::npos || text[at] != '#')
      return "";
   at = text.find_first_not_of(" \t", at + 1);
   if (at == std::string::npos || text.compare(at, 7, "include") != 0)
      return "";
   at = text.find_first_not_of(" \t", at + 7);
   if (at == std::string::npos || text[at] != '"')
      return "";
   const std::size_t end = text.find('"', at + 1);
   return end == std::string::npos ? "" : text.substr(at + 1, end - at - 1);
}

std::vector<Include> ReadIncludes(const fs::path& root)
{
   std::vector<Include> found;
   for (const char* top : {"engine", "src", "Game"}) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
         const std::string ext = entry.path().extension().string();
         if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
         std::ifstream in(entry.path());
         std::string text;
         for (int line = 1; std::getline(in, text); line++) {
            const std::string name = IncludedName(text);
            if (!name.empty())
               found.push_back({fs::relative(entry.path(), root).generic_string(), line, name});
         }
      }
   }
   return found;
}

bool StartsWith(const std::string& s, const char* prefix)
{
   return s.rfind(prefix, 0) == 0;
}

std::string Folder(const std::string& path)
{
   return fs::path(path).parent_path().generic_string();
}

class LayerTest : public ::testing::Test
{
protected:
   static void SetUpTestSuite() { includes = ReadIncludes(HW_SOURCE_DIR); }
   static inline std::vector<Include> includes;
};

TEST_F(LayerTest, TheTreeIsRead)
{
   // A wrong root would make every other check pass on nothing.
   EXPECT_GT(includes.size(), 500u);
}

TEST_F(LayerTest, NoLayerIncludesAHigherOne)
{
   std::vector<std::string> wrong;
   for (const Include& inc : includes) {
      const bool engine = StartsWith(inc.file, "engine/") && !IsEngineExt(inc.file);
      const bool src = StartsWith(inc.file, "src/");
      const bool up = (engine && (StartsWith(inc.target, "src/") || StartsWith(inc.target, "Game/"))) ||
                      (src && StartsWith(inc.target, "Game/"));
      if (up)
         wrong.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target);
   }
   for (const std::string& w : wrong)
      ADD_FAILURE() << w;
}

TEST_F(LayerTest, TheEngineNeverIncludesTheGamesOwnHeadersInItsTree)
{
   // They include src/ and Game/ in turn.
   for (const Include& inc : includes)
      if (StartsWith(inc.file, "engine/") && !IsEngineExt(inc.file) && IsEngineExt(inc.target))
         ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.target;
}

TEST_F(LayerTest, FoldersThatDependOnEachOtherOneWayStaySo)
{
   // Folder -> folders it includes, the engine's game files left out: they form a layer above.
   std::map<std::string, std::set<std::string>> uses;
   std::map<std::pair<std::string, std::string>, std::string> example;
   for (const Include& inc : includes) {
      if (IsEngineExt(inc.file) || inc.target.find('/') == std::string::npos)
         continue;
      const std::string from = Folder(inc.file);
      const std::string to = Folder(inc.target);
      if (from == to)
         continue;
      uses[from].insert(to);
      example.emplace(std::make_pair(from, to), inc.file + ":" + std::to_string(inc.line));
   }
   const std::pair<const char*, const char*> lower[] = {
      {"Game/World/ObjectSystem", "Game/World/Object"},
      {"engine/net", "engine/game"},
   };
   for (const auto& [low, high] : lower)
      if (uses[low].count(high))
         ADD_FAILURE() << low << " includes " << high << " (" << example[{low, high}]
                       << "), which includes it";
}

} // namespace
