// Writing the files of the fuzz targets and of the tools that write their seeds: a whole file at a path,
// and one seed in a target's seed folder.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Writes the bytes as the whole file at `path`; false when any of them did not reach it.
inline bool write_fuzz_file(const std::string& path, const void* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// Writes one seed: the file `name` in the seed folder, holding the bytes; false when it was not written
// whole.
inline bool write_seed_file(const std::string& folder, const std::string& name,
                            const std::vector<unsigned char>& bytes)
{
    return write_fuzz_file(folder + "/" + name, bytes.data(), bytes.size());
}

// The same behind one leading byte, with which the target picks what it makes of the rest.
inline bool write_seed_file(const std::string& folder, const std::string& name, unsigned char pick,
                            const std::vector<unsigned char>& bytes)
{
    std::vector<unsigned char> seed(1, pick);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return write_seed_file(folder, name, seed);
}
