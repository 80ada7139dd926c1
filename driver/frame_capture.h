// Frame capture: the back buffer of the current context, read back and written as numbered PNG files.
#pragma once

#include <string>
#include <vector>

class FrameCaptureC {
public:
    // Files go to dir\frame-00000.png, dir\frame-00001.png, ...; the folder is made when missing.
    explicit FrameCaptureC(const std::string& dir) : dir_(dir) {}

    // Reads the width x height back buffer and writes it as frame `index`; false when it could not be
    // written (reported once on the debugger output).
    bool capture(int index, int width, int height);

private:
    std::string dir_;
    std::vector<unsigned char> pixels_;
    bool folder_ready_ = false;
    bool failure_reported_ = false;
};
