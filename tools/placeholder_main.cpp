/*
 * Prints one status line and returns success; it does nothing else.
 */
#include <cstdio>

int main()
{
    std::puts("R60-Edit 4.4.1: the libraries are built; the editor window comes with a later change.");
    return 0;
}
