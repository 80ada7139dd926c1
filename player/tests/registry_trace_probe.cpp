// Loads the plugin folder named on the command line with the real debugger output, for a test that
// reads the traces from outside the process.
#include "player/class_registry.h"

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    ClassRegistryC registry;
    registry.load_plugins(argv[1]);
    return registry.get_count() > 0 ? 0 : 1;
}
