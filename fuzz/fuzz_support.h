// What every libFuzzer target shares: a check that aborts, the per-process scratch file and the file writers
// of fuzz_files.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "host/scratch_file.h"
#include "kit/tests/chunk_bytes.h"

// Aborts with the failed condition, so the fuzzer stops and keeps the input.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// The scratch file of this process, in a fresh temporary folder removed at exit; a process runs one
// target, so the name of the first call holds.
inline const std::string& fuzz_scratch_path(const char* target_name)
{
    static const ScratchFileC file(target_name);
    static const std::string path = file.path();
    return path;
}

// Writes a document at `path` of the signature and one top-level chunk `chunk_id` (version 1) holding the bytes.
inline bool write_fuzz_document(const std::string& path, uint32_t chunk_id, const void* body, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(body);
    const std::vector<unsigned char> file =
        chunk_test::outer_chunk_document(chunk_id, chunk_test::Bytes(bytes, bytes + size));
    return write_fuzz_file(path, file.data(), file.size());
}
