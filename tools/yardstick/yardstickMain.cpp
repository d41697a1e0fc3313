// hwyardstick: times this engine on the programs the yardstick script also runs in Lua, and
// on reading a settings file, so that the two can be compared on one machine.
//
//    hwyardstick script PROGRAM.cs [REPEAT]   prints the program's result and the best time
//    hwyardstick xml SETTINGS.xml [REPEAT]    prints the top element's child count and the
//                                             best time to read and resolve the file
//
// Times are in seconds, the best of REPEAT runs (5 for scripts, 3 for settings). The answer is
// the line starting "yardstick-result", since the console also prints to stdout.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/console/console.h"
#include "src/errorHandler.h"
#include "src/stuffFile.h"
#include "src/xmlDocument.h"
#include "src/xmlSettings.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
   return std::chrono::duration<double>(Clock::now() - start).count();
}

int usage()
{
   std::fprintf(stderr, "usage: hwyardstick script PROGRAM.cs [REPEAT]\n"
                        "       hwyardstick xml SETTINGS.xml [REPEAT]\n");
   return 2;
}

int runScript(const char* path, int repeats)
{
   std::ifstream in(path, std::ios::binary);
   if (!in) {
      std::fprintf(stderr, "hwyardstick: cannot read %s\n", path);
      return 1;
   }
   std::stringstream text;
   text << in.rdbuf();
   const std::string program = text.str();

   Con::init();
   double best = 1e30;
   std::string result;
   for (int r = 0; r < repeats; ++r) {
      const Clock::time_point start = Clock::now();
      result = Con::evaluate(program.c_str(), false, path);
      const double t = secondsSince(start);
      if (t < best)
         best = t;
   }
   Con::shutdown();
   std::printf("yardstick-result %s %.6f\n", result.c_str(), best);
   return 0;
}

class CountingHandler : public KVG::ErrorHandler
{
public:
   void error(const char* message) override { report("error", message); }
   void alert(const char* message) override { report("alert", message); }
   void quit() override {}

   int count = 0;

private:
   void report(const char* kind, const char* message)
   {
      if (count++ < 5)
         std::fprintf(stderr, "hwyardstick: %s: %s\n", kind, message);
   }
};

int runXml(const char* path, int repeats)
{
   double best = 1e30;
   S32 children = 0;
   for (int r = 0; r < repeats; ++r) {
      CountingHandler handler;
      const Clock::time_point start = Clock::now();
      {
         KVG::XMLSettings settings(&handler, nullptr);
         KVG::StuffFilePtr stream = KVG::OpenLoose(path);
         if (!stream) {
            std::fprintf(stderr, "hwyardstick: cannot read %s\n", path);
            return 1;
         }
         KVG::XMLDocument document;
         document.Load(path, stream.get(), &handler);
         KVG::XMLNode* const top = document.TakeTopNode();
         children = top ? top->GetChildCount() : 0;
         settings.AddTopElement(top);
         settings.ResolveExtends(settings.GetRoot());
      }
      const double t = secondsSince(start);
      if (t < best)
         best = t;
      if (handler.count)
         return 1;
   }
   std::printf("yardstick-result %d %.6f\n", int(children), best);
   return 0;
}

} // namespace

int main(int argc, char** argv)
{
   if (argc < 3)
      return usage();
   if (std::strcmp(argv[1], "script") == 0)
      return runScript(argv[2], argc > 3 ? std::atoi(argv[3]) : 5);
   if (std::strcmp(argv[1], "xml") == 0)
      return runXml(argv[2], argc > 3 ? std::atoi(argv[3]) : 3);
   return usage();
}
