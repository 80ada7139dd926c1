// A uniquely named file in the working directory for tests that write and read documents; removed on exit.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

class ScratchFileC {
public:
    // The name starts with the hint (a test's name, say) and ends in a random part, so parallel test
    // processes sharing one folder never meet.
    explicit ScratchFileC(const char* hint = "scratch")
    {
        std::random_device random;
        char tail[32];
        std::snprintf(tail, sizeof tail, "_%08x%08x.tmp", unsigned(random()), unsigned(random()));
        path_ = std::string(hint) + tail;
    }
    ScratchFileC(const ScratchFileC&) = delete;
    ScratchFileC& operator=(const ScratchFileC&) = delete;
    ~ScratchFileC() { std::remove(path_.c_str()); }

    const char* path() const { return path_.c_str(); }

    // Replaces the file's contents with these bytes; false when the file cannot be written.
    bool write_bytes(const std::vector<unsigned char>& bytes) const
    {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (!file) return false;
        const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fclose(file) == 0 && written;
    }

    // The file's contents (empty when it cannot be read).
    std::vector<unsigned char> read_bytes() const
    {
        std::vector<unsigned char> bytes;
        std::FILE* file = std::fopen(path_.c_str(), "rb");
        if (!file) return bytes;
        unsigned char block[4096];
        for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.insert(bytes.end(), block, block + got);
        std::fclose(file);
        return bytes;
    }

private:
    std::string path_;
};
