// The one loading loop over the chunks of a reader's current level; every loader in every module runs it.
#pragma once

#include <cstdint>

#include "kit/chunk_codes.h"
#include "kit/contracts/chunk_reader.h"

// Opens each chunk of the reader's current level in turn and hands it to `handle_chunk`, called as
// int(uint32_t id, uint32_t version) while that chunk is the innermost open one. The handler reads the
// fields or loads the sub-objects of an id and version it knows and returns their code; for any other id
// or version it reads nothing and returns 0, and the chunk is skipped. After the handler the chunk is
// closed, whatever it left unread; a handler result other than 0 or 1 then ends the loop with that result.
// A reader code other than 0 from open_chunk ends the loop too: 1 (the level is complete) gives 0, any
// other code is returned unchanged. So a result of 0 means the whole level was read, and a loader runs
// its post-processing (sorting, say) only then:
//     int code = load_chunk_level(reader, handler);
//     if (code != kChunkOk) return code;
//     sort_keys();
//     return kChunkOk;
// Only the reader's virtual operations are called, so a plugin module may run it on the player's reader.
template <typename Handler>
int load_chunk_level(ChunkReaderC* reader, Handler&& handle_chunk)
{
    int code;
    while ((code = reader->open_chunk()) == kChunkOk) {
        const int result = handle_chunk(reader->get_chunk_id(), reader->get_chunk_version());
        reader->close_chunk();
        if (!chunk_ok(result)) return result;
    }
    return code == kChunkEnd ? kChunkOk : code;
}
