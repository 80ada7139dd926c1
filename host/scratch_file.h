// Scratch space for tests, tools and benchmarks: a fresh folder of its own under the system's temporary
// folder, and a file in such a folder; each is removed, with everything in it, when it goes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

class ScratchFolderC {
public:
    // Made under `parent` (empty: the system's temporary folder, $TMPDIR or /tmp natively, the user's
    // Temp folder under Windows) and named after the hint with a random tail, so that parallel test
    // processes never meet. path() is empty when no folder could be made.
    explicit ScratchFolderC(const char* hint = "scratch", const std::string& parent = std::string())
    {
        std::error_code error;
        const std::filesystem::path base =
            parent.empty() ? std::filesystem::temp_directory_path(error) : std::filesystem::path(parent);
        if (error) return;
        std::random_device random;
        for (int attempt = 0; attempt < 16; ++attempt) {
            char tail[24];
            std::snprintf(tail, sizeof tail, "_%08x%08x", unsigned(random()), unsigned(random()));
            const std::filesystem::path candidate = base / (std::string("velmorix_") + hint + tail);
            // create_directory is false for a folder that already exists: that name belongs to another.
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = candidate.string();
                return;
            }
            if (error) return;
        }
    }
    ScratchFolderC(const ScratchFolderC&) = delete;
    ScratchFolderC& operator=(const ScratchFolderC&) = delete;
    ~ScratchFolderC()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

    const std::string& path() const { return path_; }
    // The path of `name` inside the folder; empty when there is no folder, so nothing lands elsewhere.
    std::string file(const std::string& name) const
    {
        return path_.empty() ? std::string() : (std::filesystem::path(path_) / name).string();
    }

private:
    std::string path_;
};

class ScratchFileC {
public:
    // A file named after the hint, alone in a scratch folder of its own (see ScratchFolderC).
    explicit ScratchFileC(const char* hint = "scratch", const std::string& parent = std::string())
        : folder_(hint, parent), path_(folder_.file(std::string(hint) + ".tmp"))
    {}
    ScratchFileC(const ScratchFileC&) = delete;
    ScratchFileC& operator=(const ScratchFileC&) = delete;

    const char* path() const { return path_.c_str(); }

    // Replaces the file's contents with these bytes; false when the file cannot be written.
    bool write_bytes(const std::vector<unsigned char>& bytes) const
    {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (!file) return false;
        const bool written =
            bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fclose(file) == 0 && written;
    }

    // The file's contents (empty when it cannot be read).
    std::vector<unsigned char> read_bytes() const
    {
        std::vector<unsigned char> bytes;
        std::FILE* file = std::fopen(path_.c_str(), "rb");
        if (!file) return bytes;
        unsigned char block[4096];
        for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
            bytes.insert(bytes.end(), block, block + got);
        std::fclose(file);
        return bytes;
    }

private:
    ScratchFolderC folder_;
    std::string path_;
};
