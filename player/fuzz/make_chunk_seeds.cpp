// Writes the seed documents of the chunk reader's fuzz target with the host chunk writer: documents of the
// player's top-level shape, strings of every interesting length, deep nesting and many siblings.
#include <cstdio>
#include <string>

#include "fuzz/fuzz_files.h"
#include "host/chunk_memory_writer.h"
#include "kit/contracts/document_format.h"

namespace {

// The version every top-level chunk of the document-shaped seeds carries.
constexpr uint32_t kTopVersion = 0x10000;

// Writes the four bytes of the value in host byte order, the raw form the loaders read back with
// read(&x, 4).
void put_u32(ChunkWriterI& w, uint32_t value) { w.write(&value, 4); }

// The smallest seed: one top-level chunk with no payload.
void empty_chunk(ChunkWriterI& w)
{
    w.begin_chunk(0x1000, kTopVersion);
    w.end_chunk();
}

// An importable, a scene with two layers of effects, a music name and a graphics device.
void document(ChunkWriterI& w)
{
    w.begin_chunk(0x1000, kTopVersion);
    // Laid out as read_importable reads it: the two halves of a class uid, then the class name.
    put_u32(w, 7);
    put_u32(w, 0x2000001);
    w.write_string("texture.png");
    w.begin_chunk(0x1000, 1);
    w.write_string("texture.png");
    w.end_chunk();
    w.begin_chunk(0x2000, 1);
    // Sixteen words whose bytes all repeat the index, e.g. i = 3 gives 0x03030303.
    for (uint32_t i = 0; i < 16; ++i) put_u32(w, i * 0x01010101u);
    w.end_chunk();
    w.end_chunk();

    w.begin_chunk(0x2000, kTopVersion);
    put_u32(w, 640);
    put_u32(w, 480);
    for (int layer = 0; layer < 2; ++layer) {
        w.begin_chunk(0x2000, 1);
        w.begin_chunk(0x1000, 1);
        w.write_string(layer ? "Layer 2" : "Layer 1");
        w.end_chunk();
        w.begin_chunk(0x2000, 1);
        put_u32(w, 3);
        put_u32(w, 12345);
        w.begin_chunk(0x1000, 1);
        w.write_string("Render");
        // Layer 1's innermost chunk gets id 0x2001 instead of 0x2000, so the two layers differ in
        // an inner id as well as in their names.
        w.begin_chunk(0x2000 + uint32_t(layer), 1);
        const float value = 0.5f;
        w.write(&value, 4);
        w.end_chunk();
        w.end_chunk();
        w.end_chunk();
        w.end_chunk();
    }
    w.end_chunk();

    w.begin_chunk(0x4000, kTopVersion);
    w.write_string("music.ogg");
    w.end_chunk();

    w.begin_chunk(0x5000, kTopVersion);
    // Laid out as read_device reads it: uid halves 0 and 10000, then the name read_document also
    // uses for its default device.
    put_u32(w, 0);
    put_u32(w, 10000);
    w.write_string("OpenGL Device Driver");
    w.end_chunk();
}

void strings(ChunkWriterI& w)
{
    // Zero, both sides of 255/256 and of 1024, and lengths past them. Each chunk's version is its
    // length, and its ids step by 0x1111 (0x1000, 0x2111, 0x3222, ...).
    const int lengths[] = {0, 1, 255, 256, 300, 1024, 1030};
    uint32_t id = 0x1000;
    for (int length : lengths) {
        w.begin_chunk(id, uint32_t(length));
        // Filled with 'a' + length % 26; for length 300 that is 300 - 286 = 14, so 'o'.
        w.write_string(std::string(size_t(length), char('a' + length % 26)).c_str());
        // The trailing word repeats the length, so a reader that mis-sizes the string reads a
        // wrong value here.
        put_u32(w, uint32_t(length));
        w.end_chunk();
        id += 0x1111;
    }
}

void deep(ChunkWriterI& w)
{
    // Opens 40 chunks before closing any. Each level writes a word before its child, with id
    // 0x1000 + level * 0x101 and version level.
    for (uint32_t level = 0; level < 40; ++level) {
        w.begin_chunk(0x1000 + level * 0x101, level);
        put_u32(w, level);
    }
    // Closes the 40 levels innermost first.
    for (int level = 0; level < 40; ++level) w.end_chunk();
}

void siblings(ChunkWriterI& w)
{
    w.begin_chunk(0x2000, kTopVersion);
    for (uint32_t i = 0; i < 64; ++i) {
        // 64 one-byte children under one chunk, with versions cycling 0 to 3 and ids 0x2000 + i *
        // 0x35 (i = 1 gives 0x2035).
        w.begin_chunk(0x2000 + i * 0x35, i & 3);
        const unsigned char byte = (unsigned char)i;
        w.write(&byte, 1);
        w.end_chunk();
    }
    w.end_chunk();
    w.begin_chunk(0x9999, 0x20000);  // an id nobody knows
    put_u32(w, 0xFFFFFFFFu);
    w.end_chunk();
}

// A seed's file stem and the function that writes its chunks.
struct Seed {
    const char* name;
    void (*save)(ChunkWriterI&);
};

const Seed kSeeds[] = {
    {"empty_chunk", empty_chunk}, {"document", document}, {"strings", strings}, {"deep", deep},
    {"siblings", siblings},
};

}  // namespace

int main(int argc, char** argv)
{
    // A missing or extra argument exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    for (const Seed& seed : kSeeds) {
        const std::string name = std::string(seed.name) + ".dat";
        // Each seed gets a fresh writer, opened with the document signature so its bytes begin
        // like a real document.
        ChunkMemoryWriterC writer;
        writer.open(nullptr, kDocumentSignature, kDocumentSignatureLength);
        seed.save(writer);
        // The writer must close cleanly before its bytes are written out. The first failure exits
        // with 1, and the seeds written before it stay on disk.
        if (writer.close() != kChunkOk || !write_seed_file(argv[1], name, writer.bytes())) {
            std::fprintf(stderr, "writing %s/%s failed\n", argv[1], name.c_str());
            return 1;
        }
    }
    return 0;
}
