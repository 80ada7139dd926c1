// Helpers for the registry tests: capturing traces, and a scratch folder to work in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Captures every debugger-output trace while it lives, in the order written.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& traces() const;
    void clear();
};

// A fresh folder named after the running test (test processes run side by side), made current while
// it lives; the previous current directory comes back and the folder is removed afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The current directory when the scratch folder was made.
    const std::filesystem::path& origin() const { return origin_; }

private:
    std::filesystem::path origin_;
    std::filesystem::path path_;
};

// Writes a small text file (a file that is no library).
void write_text_file(const std::filesystem::path& path, const std::string& text);
