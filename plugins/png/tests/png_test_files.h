// Test support for the png module: PNG files made with libpng's writer, files read whole, libpng's own
// test images, and the loader state set to known values around a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plugins/png/png_loader_state.h"

namespace png_test {

using Bytes = std::vector<uint8_t>;

// What a test image holds: rows top to bottom, each packed as the colour type and depth say.
struct PngSpecC {
    int width = 1;
    int height = 1;
    int colour_type = 2;
    int bit_depth = 8;
    Bytes rows;
    // r, g, b per entry, for colour type 3.
    Bytes palette;
    // tRNS bytes (palette alphas), empty for none.
    Bytes transparency;
    // gAMA value written when above 0.
    double gamma = 0;
    bool interlaced = false;
};

// The whole file, signature included.
Bytes encode_png(const PngSpecC& spec);
// The file without its 8-byte signature: what an image stores.
Bytes stored_part(const Bytes& file);
// The file's contents, empty when it cannot be read.
Bytes read_file(const std::string& path);
bool write_file(const std::string& path, const Bytes& bytes);

// The folder of libpng's test images from the build's own dependencies; empty when there is none.
std::string pngsuite_dir();
// The .png files of that folder and of its "interlaced" subfolder, sorted.
std::vector<std::string> pngsuite_files();

// The largest block allocated while it lives (seen only under AddressSanitizer: sees() is false elsewhere).
class AllocationWatchC {
public:
    AllocationWatchC();
    ~AllocationWatchC();
    AllocationWatchC(const AllocationWatchC&) = delete;
    AllocationWatchC& operator=(const AllocationWatchC&) = delete;

    static bool sees();
    size_t largest() const;
};

// Sets the module's loader state for one test and puts the old one back after it.
class LoaderStateScopeC {
public:
    // A fresh state with that maximum texture size and the paletted support decided as given.
    explicit LoaderStateScopeC(int max_texture_size, int paletted_support = 0);
    ~LoaderStateScopeC();
    LoaderStateScopeC(const LoaderStateScopeC&) = delete;
    LoaderStateScopeC& operator=(const LoaderStateScopeC&) = delete;

private:
    PngLoaderStateC saved_;
};

}  // namespace png_test
