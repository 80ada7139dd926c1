// Helpers for the registry tests: capturing traces, and a scratch folder to work in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/scratch_file.h"

// Captures every debugger-output trace while it lives, in the order written.
class TraceCaptureC {
public:
    TraceCaptureC();
    ~TraceCaptureC();
    TraceCaptureC(const TraceCaptureC&) = delete;
    TraceCaptureC& operator=(const TraceCaptureC&) = delete;

    const std::vector<std::string>& traces() const;
    void clear();
};

// A scratch folder (see ScratchFolderC) named after the running test and made current while it lives;
// the previous current directory comes back before the folder is removed.
class CurrentScratchFolderC {
public:
    CurrentScratchFolderC();
    ~CurrentScratchFolderC();
    CurrentScratchFolderC(const CurrentScratchFolderC&) = delete;
    CurrentScratchFolderC& operator=(const CurrentScratchFolderC&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The current directory when the scratch folder was made.
    const std::filesystem::path& origin() const { return origin_; }

private:
    std::filesystem::path origin_;
    ScratchFolderC folder_;
    std::filesystem::path path_;
};

// Writes a small text file (a file that is no library).
void write_text_file(const std::filesystem::path& path, const std::string& text);
