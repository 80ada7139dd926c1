// The camera node and its chunks.
#include "plugins/orv/scene/helper_object.h"

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"

int HelperObjectC::get_type() { return kNodeTypeCameraNode; }

void HelperObjectC::evaluate(int tick, int time) {}

void HelperObjectC::set_camera_index(int index) { camera_index_ = index; }

int HelperObjectC::get_camera_index() { return camera_index_; }

// The node base goes inside its own chunk, followed by a chunk with the four-byte camera index.
// The result is only that of the camera index write.
int HelperObjectC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkBase, kHelperVersion);
    SceneNodeC::save(writer);
    writer->end_chunk();
    writer->begin_chunk(kChunkCameraIndex, kHelperVersion);
    const int result = writer->write(&camera_index_, 4);
    writer->end_chunk();
    return result;
}

int HelperObjectC::load(ChunkReaderC* reader)
{
    // Chunks of any other version are skipped as successes, and so is the result of the nested
    // base load. A failed camera index read returns the reader's code.
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        if (version != kHelperVersion) return kChunkOk;
        if (id == kChunkBase) {
            SceneNodeC::load(reader);
            return kChunkOk;
        }
        if (id == kChunkCameraIndex) return reader->read(&camera_index_, 4);
        return kChunkOk;
    });
}
