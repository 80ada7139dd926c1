// Benchmark: the player reading a document that holds 20 PNG images of 512x512 (each decoded and resized
// to the 256x256 texture size of a run without context), beside plain libpng decoding the same stored
// bytes from memory (and the module's decode alone, to tell the two parts apart).
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/builder/document_builder.h"
#include "host/scratch_file.h"
#include "player/class_registry.h"
#include "player/file_handle_list.h"
#include "player/message_box.h"
#include "player/player.h"
#include "plugins/png/png_decode.h"
#include "plugins/png/png_import_desc.h"
#include "plugins/png/png_loader_state.h"
#include "plugins/png/tests/png_test_files.h"

namespace {

// 20 images of 512 by 512 pixels.
constexpr int kImages = 20;
constexpr int kSide = 512;

// Sink for the player's message boxes: it drops every message, so an error cannot stop a timed
// loop.
void quiet_box(const char*, const char*) {}

// A photo-like picture: smooth gradients with a little noise, so it compresses as real images do.
png_test::Bytes picture(int seed)
{
    // A fixed seed per image makes every run encode the same pictures.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(0, 15);
    png_test::PngSpecC s;
    s.width = s.height = kSide;
    s.rows.reserve(size_t(kSide) * kSide * 3);
    // Each byte is (x * (c + 1) + y * (3 - c) + seed * 17) / 4 plus noise from 0 to 15, truncated
    // to 8 bits, so values wrap. For example, x = 100, y = 0, c = 0, seed 0 gives 25 plus noise.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c)
                s.rows.push_back(uint8_t((x * (c + 1) + y * (3 - c) + seed * 17) / 4 + noise(random)));
    return png_test::encode_png(s);
}

// Built once. It writes the PNG files, keeps each file's stored bytes for the decode benchmarks,
// and builds a document that names every file.
struct FixtureC {
    std::vector<png_test::Bytes> stored;
    ScratchFileC document{"png_bench_document"};
    std::vector<std::string> pictures;

    FixtureC()
    {
        set_message_box_sink(quiet_box);
        std::string description;
        for (int i = 0; i < kImages; ++i) {
            const png_test::Bytes file = picture(i);
            stored.push_back(png_test::stored_part(file));
            pictures.push_back(std::string(document.path()) + "_" + std::to_string(i) + ".png");
            // The files sit beside the document path as <path>_<i>.png, and the destructor removes
            // them.
            png_test::write_file(pictures.back(), file);
            description += "file p" + std::to_string(i) + " \"" + pictures.back() + "\"\n";
        }
        ClassRegistryC registry;
        registry.register_internal(&g_png_import_desc);
        DocumentBuilderC builder(&registry);
        // A build failure is only printed. BM_PlayerDocumentRead then reports it through
        // SkipWithError when the load fails.
        if (!builder.build(description) || !builder.write(document.path()))
            std::fprintf(stderr, "bench: %s\n", builder.error().c_str());
    }
    ~FixtureC()
    {
        for (const std::string& p : pictures) std::remove(p.c_str());
    }
};

FixtureC& fixture()
{
    // A function-local static, so the first benchmark to run pays for the setup and the others
    // share it.
    static FixtureC f;
    return f;
}

struct CursorC {
    const uint8_t* next;
    const uint8_t* end;
};

void read_memory(png_structp png, png_bytep data, size_t length)
{
    CursorC* c = static_cast<CursorC*>(png_get_io_ptr(png));
    // png_error does not return: it jumps back to plain_decode's setjmp.
    if (size_t(c->end - c->next) < length) png_error(png, "short");
    std::memcpy(data, c->next, length);
    c->next += length;
}

// libpng alone: header, rows into one block, end.
bool plain_decode(const png_test::Bytes& stored, std::vector<uint8_t>* pixels, std::vector<png_bytep>* rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Any libpng error, including a short read, lands here, frees both structs and reports
    // failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    CursorC cursor{stored.data(), stored.data() + stored.size()};
    png_set_read_fn(png, &cursor, read_memory);
    // The stored bytes are read as starting after the 8-byte PNG signature.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_read_update_info(png, info);
    const size_t row_bytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Reusing the same vectors means that, after the first image, BM_PlainLibpngDecode only
    // reallocates when an image needs more room.
    pixels->resize(row_bytes * height);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = pixels->data() + y * row_bytes;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void BM_PlayerDocumentRead(benchmark::State& state)
{
    FixtureC& f = fixture();
    PlayerC player;
    player.registry().register_internal(&g_png_import_desc);
    player.init_player(nullptr, false);
    for (auto _ : state) {
        // The document is loaded again on every iteration. A wrong file count, not just a nonzero
        // return, counts as a failure.
        if (player.load_document(f.document.path()) != 0 || player.file_list()->get_count() != kImages)
            state.SkipWithError("the document did not load");
    }
    state.counters["images"] = kImages;
}
BENCHMARK(BM_PlayerDocumentRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The module's decode alone (libpng with the loader's transforms, then the resize), without the document.
void BM_ModuleDecode(benchmark::State& state)
{
    FixtureC& f = fixture();
    // A global loader setting. With it, each 512-pixel image is resized down to 256.
    png_loader_state().max_texture_size = 256;
    for (auto _ : state) {
        for (const png_test::Bytes& stored : f.stored) {
            PngDecodeResultC result;
            if (!decode_png_bytes(stored.data(), uint32_t(stored.size()), 0, -2, &result))
                state.SkipWithError("the module refused an image");
            // Each decoded image is released right away, so memory does not pile up across
            // iterations.
            release_decoded(&result.image);
        }
    }
    state.counters["images"] = kImages;
}
BENCHMARK(BM_ModuleDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainLibpngDecode(benchmark::State& state)
{
    FixtureC& f = fixture();
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    for (auto _ : state) {
        for (const png_test::Bytes& stored : f.stored)
            if (!plain_decode(stored, &pixels, &rows)) state.SkipWithError("libpng refused an image");
        // Keeps the decoded pixels observable, so the decode cannot be optimised away.
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["images"] = kImages;
}
BENCHMARK(BM_PlainLibpngDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same, each image into a block of its own that stays for the run, as a loader keeps its images.
void BM_PlainLibpngDecodeKept(benchmark::State& state)
{
    FixtureC& f = fixture();
    std::vector<png_bytep> rows;
    for (auto _ : state) {
        // A fresh set of buffers each iteration, freed at its end, so allocating and freeing every
        // image is part of the measured time.
        std::vector<std::vector<uint8_t>> images(f.stored.size());
        for (size_t i = 0; i < f.stored.size(); ++i)
            if (!plain_decode(f.stored[i], &images[i], &rows)) state.SkipWithError("libpng refused an image");
        benchmark::DoNotOptimize(images.data());
    }
    state.counters["images"] = kImages;
}
BENCHMARK(BM_PlainLibpngDecodeKept)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
