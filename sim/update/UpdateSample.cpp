// A stand-in for a program the update server hands out: it does nothing but
// carry its file version (embedded by CMake), which is all the launcher's
// update looks at before it installs a program.
#include <cstdio>

int main()
{
    std::puts("tickora-sim update sample: nothing to do");
    return 0;
}
