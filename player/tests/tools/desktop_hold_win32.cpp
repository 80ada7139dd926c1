// Holds the Wine desktop open for a whole test run; scripts/services.sh starts it detached from every pipe.
//   desktop_hold READY_FILE
// The first program of a prefix that asks for the desktop starts the desktop's window process, which
// inherits that program's standard error and closes a second after the desktop's last program ends. Were
// a test to start it, the test runner would wait on that test's output for as long as the desktop lives,
// and a program starting in that closing second finds no desktop. This program asks first, writes
// READY_FILE once the desktop window exists, and stays while that file is there (the run's folder goes
// when the run ends, however it ends).
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_hold READY_FILE\n");
        return 2;
    }
    if (!GetDesktopWindow()) {
        std::fprintf(stderr, "desktop_hold: no desktop window\n");
        return 1;
    }
    std::FILE* ready = std::fopen(argv[1], "w");
    if (!ready) {
        std::fprintf(stderr, "desktop_hold: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fclose(ready);
    while (GetFileAttributesA(argv[1]) != INVALID_FILE_ATTRIBUTES) Sleep(500);
    return 0;
}
