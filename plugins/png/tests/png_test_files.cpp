// PNG files made in memory with libpng's writer, file helpers and the libpng test image folder.
#include "png_test_files.h"

#include <png.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PNG_TEST_SEES_ALLOCATIONS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>

namespace png_test {

namespace {

// libpng's write callback: appends each block to the Bytes passed as the io pointer in
// png_set_write_fn.
void append_bytes(png_structp png, png_bytep data, size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The output is a vector in memory, so there is nothing to flush.
void no_flush(png_structp) {}

// Channels follow the colour type: 2 (RGB) has 3, 4 (grey and alpha) has 2, 6 (RGBA) has 4, and
// grey or palette has 1. Bits are rounded up to whole bytes, so a 3-pixel 1-bit grey row takes
// (3+7)/8 = 1 byte.
size_t row_bytes(const PngSpecC& s)
{
    const int channels = s.colour_type == 2 ? 3 : s.colour_type == 4 ? 2 : s.colour_type == 6 ? 4 : 1;
    return (static_cast<size_t>(s.width) * channels * s.bit_depth + 7) / 8;
}

}  // namespace

Bytes encode_png(const PngSpecC& spec)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error; both structs are freed and an empty result is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.colour_type,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Palette bytes are read as r, g, b triples; one or two trailing bytes that do not make a full
    // triple are dropped.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
        palette.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!spec.transparency.empty())
        png_set_tRNS(png, info, const_cast<png_bytep>(spec.transparency.data()),
                     static_cast<int>(spec.transparency.size()), nullptr);
    if (spec.gamma > 0) png_set_gAMA(png, info, spec.gamma);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    // Each row points into spec.rows at y times the row size, so rows must hold height times
    // row_bytes bytes. The 2x2 RGB image needs 6 bytes per row, 12 in all.
    for (int y = 0; y < spec.height; ++y)
        rows.push_back(const_cast<png_bytep>(spec.rows.data()) + y * row_bytes(spec));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes stored_part(const Bytes& file)
{
    // A file shorter than the signature gives an empty result.
    return file.size() < 8 ? Bytes() : Bytes(file.begin() + 8, file.end());
}

Bytes read_file(const std::string& path)
{
    Bytes bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    uint8_t block[4096];
    // Reads 4096-byte blocks until fread returns 0, at the end of the file or on an error.
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.insert(bytes.end(), block, block + got);
    std::fclose(file);
    return bytes;
}

bool write_file(const std::string& path, const Bytes& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // An empty buffer counts as written. fclose's result also counts, since buffered bytes are
    // only flushed when the file is closed.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::string pngsuite_dir()
{
#ifdef VELMORIX_PNGSUITE_DIR
    return VELMORIX_PNGSUITE_DIR;
#else
    return std::string();
#endif
}

std::vector<std::string> pngsuite_files()
{
    std::vector<std::string> files;
    const std::string root = pngsuite_dir();
    if (root.empty()) return files;
    // The root and its "interlaced" subfolder are both scanned; a folder that cannot be opened is
    // skipped.
    for (const std::string& folder : {root, root + "/interlaced"}) {
        DIR* dir = opendir(folder.c_str());
        if (!dir) continue;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // A name must be longer than four characters, so a file called just ".png" is not
            // listed.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    // readdir gives no set order, so the list is sorted to keep runs alike.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// Written by the allocation hook and read by largest(); g_watching limits the recording to the
// lifetime of a watch.
size_t g_largest_allocation = 0;
bool g_watching = false;

#if defined(PNG_TEST_SEES_ALLOCATIONS)
// Keeps the largest size seen so far, and only while a watch is active.
void note_allocation(const volatile void*, size_t size)
{
    if (g_watching && size > g_largest_allocation) g_largest_allocation = size;
}
void note_free(const volatile void*) {}
#endif

}  // namespace

AllocationWatchC::AllocationWatchC()
{
#if defined(PNG_TEST_SEES_ALLOCATIONS)
    // Hooks stay for the program: the sanitizer takes only a few.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(note_allocation, note_free) != 0;
    (void)hooked;
#endif
    // Reset so each watch reports only allocations made during its own lifetime.
    g_largest_allocation = 0;
    g_watching = true;
}

AllocationWatchC::~AllocationWatchC() { g_watching = false; }

bool AllocationWatchC::sees()
{
#if defined(PNG_TEST_SEES_ALLOCATIONS)
    return true;
#else
    return false;
#endif
}

size_t AllocationWatchC::largest() const { return g_largest_allocation; }

// saved_ copies the current state before it is replaced by a default-built state holding just
// these two values; the destructor writes the copy back.
LoaderStateScopeC::LoaderStateScopeC(int max_texture_size, int paletted_support) : saved_(png_loader_state())
{
    PngLoaderStateC fresh;
    fresh.max_texture_size = max_texture_size;
    fresh.paletted_support = paletted_support;
    png_loader_state() = fresh;
}

LoaderStateScopeC::~LoaderStateScopeC() { png_loader_state() = saved_; }

}  // namespace png_test
