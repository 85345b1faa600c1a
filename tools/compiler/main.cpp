// Placeholder until the compiler lands: fails loudly so nothing mistakes it for a working compiler.
#include <cstdio>
int main()
{
    std::fprintf(stderr, "compile: not built yet\n");
    return 1;
}
