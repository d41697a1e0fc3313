#include <cstdio>

int main(int, char**)
{
   std::printf("Harnwick\n");
   return 0;
}
