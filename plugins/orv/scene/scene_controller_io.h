// The scene objects' way of storing their controllers: one chunk per controller that exists, and a load
// that replaces (and frees) a controller an earlier chunk of the same id gave.
#pragma once

#include <cstdint>

#include "kit/chunk_codes.h"
#include "kit/chunk_writer.h"

class ChunkReaderC;

// Loads a new controller into *slot; the controller's code. A null controller (no memory) is a read error.
template <typename Controller>
int load_scene_controller(ChunkReaderC* reader, Controller* fresh, Controller** slot)
{
    if (!fresh) return kChunkReadError;
    const int code = fresh->load(reader);
    delete *slot;
    *slot = fresh;
    return code;
}

// The controller's chunks inside a chunk of that id and version; nothing without a controller.
template <typename Controller>
void save_scene_controller(ChunkWriterI* writer, uint32_t id, uint32_t version, Controller* controller)
{
    if (!controller) return;
    writer->begin_chunk(id, version);
    controller->save(writer);
    writer->end_chunk();
}
