// 64-bit seeking and sizing of C files, which the C runtimes name differently.
#pragma once

#include <cstdint>
#include <cstdio>

// Moves to an absolute offset; false on failure.
inline bool file_seek(std::FILE* file, uint64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// Moves relative to the start, the current place or the end (whence as for fseek); false on failure.
inline bool file_seek_from(std::FILE* file, int64_t offset, int whence)
{
#ifdef _WIN32
    return _fseeki64(file, offset, whence) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), whence) == 0;
#endif
}

// The current offset, or -1.
inline int64_t file_tell(std::FILE* file)
{
#ifdef _WIN32
    return _ftelli64(file);
#else
    return ftello(file);
#endif
}

// The file's size, or -1; leaves the offset at the end.
inline int64_t file_size(std::FILE* file) { return file_seek_from(file, 0, SEEK_END) ? file_tell(file) : -1; }
