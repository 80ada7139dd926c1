// Writes the decode fuzz target's seeds: every PNG of the given folders as stored bytes (without the
// signature).   make_png_seeds OUT_DIR FOLDER...
#include <dirent.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"

int main(int argc, char** argv)
{
    // Only the output folder is required; with no source folders the exit status is 0.
    if (argc < 2) return 2;
    int written = 0;
    for (int f = 2; f < argc; ++f) {
        DIR* dir = opendir(argv[f]);
        if (!dir) continue;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The length test requires at least one character before the extension, so a file
            // named exactly ".png" is skipped.
            if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
            std::FILE* in = std::fopen((std::string(argv[f]) + "/" + name).c_str(), "rb");
            if (!in) continue;
            std::vector<unsigned char> bytes;
            unsigned char block[4096];
            for (size_t got; (got = std::fread(block, 1, sizeof block, in)) > 0;)
                bytes.insert(bytes.end(), block, block + got);
            std::fclose(in);
            // Drops the 8-byte PNG signature; a file of 8 bytes or fewer has nothing left and is
            // skipped.
            if (bytes.size() <= 8) continue;
            if (!write_seed_file(argv[1], name + ".stored",
                                 std::vector<unsigned char>(bytes.begin() + 8, bytes.end())))
                return 1;
            ++written;
        }
        closedir(dir);
    }
    // Fails when source folders were given but none of them yielded a seed.
    return written > 0 || argc == 2 ? 0 : 1;
}
