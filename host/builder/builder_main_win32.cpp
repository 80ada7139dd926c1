// The document builder: reads a demo description and writes the document, creating every object
// through the plugin modules of a folder.
//   builder [--accept-dialogs] --plugins DIR --out FILE DESCRIPTION
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/builder/dialog_autoaccept.h"
#include "host/builder/document_builder.h"
#include "player/class_registry.h"

int main(int argc, char** argv)
{
    // Without --plugins, modules are loaded from the folder "data".
    const char* plugins = "data";
    const char* out = nullptr;
    const char* description = nullptr;
    // An option missing its value, a second description or an unknown dash argument reaches the
    // last branch. That branch clears description and ends the loop, so usage is printed.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--accept-dialogs")
            start_dialog_autoaccept();
        else if (arg == "--plugins" && i + 1 < argc)
            plugins = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (!description && arg[0] != '-')
            description = argv[i];
        else
            description = nullptr, i = argc;
    }
    // Exit code 2 is for bad arguments. Code 1 is for an unreadable description or a failed build
    // or write.
    if (!out || !description) {
        std::fprintf(stderr, "usage: builder [--accept-dialogs] --plugins DIR --out FILE DESCRIPTION\n");
        return 2;
    }
    // Binary mode reads the description byte for byte, with no newline translation.
    std::ifstream in(description, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "builder: cannot read %s\n", description);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    ClassRegistryC registry;
    registry.load_plugins(plugins);
    int built;
    {
        DocumentBuilderC builder(&registry);
        // write runs only after build succeeds.
        built = builder.build(text.str()) && builder.write(out);
        if (!built) std::fprintf(stderr, "builder: %s: %s\n", description, builder.error().c_str());
    }
    // The builder has already been destroyed here, at the end of the block, before this line runs
    // and before the registry it was given.
    if (built) std::printf("builder: wrote %s\n", out);
    return built ? 0 : 1;
}
