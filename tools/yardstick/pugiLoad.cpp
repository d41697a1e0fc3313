// pugiLoad FILE REPEAT: loads the file into a pugixml tree REPEAT times and prints the number
// of the top element's children and the best time in seconds, freeing the tree included.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <pugixml.hpp>

int main(int argc, char** argv)
{
   if (argc < 2)
      return 2;
   const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
   double best = 1e30;
   std::size_t children = 0;
   for (int r = 0; r < repeats; ++r) {
      const auto t0 = std::chrono::steady_clock::now();
      {
         pugi::xml_document doc;
         if (!doc.load_file(argv[1]))
            return 1;
         children = 0;
         for (pugi::xml_node n = doc.first_child().first_child(); n; n = n.next_sibling())
            ++children;
      }
      const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (t < best)
         best = t;
   }
   std::printf("%zu %.6f\n", children, best);
   return 0;
}
