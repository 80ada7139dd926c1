// BoxRecorderC: test support that collects the scene module's message boxes (caption and text) while it
// lives, through the message box sink; one recorder at a time.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "plugins/orv/module/orv_message_box.h"

class BoxRecorderC {
public:
    BoxRecorderC()
    {
        current() = this;
        set_orv_message_box_sink(record);
    }
    ~BoxRecorderC()
    {
        set_orv_message_box_sink(nullptr);
        current() = nullptr;
    }
    BoxRecorderC(const BoxRecorderC&) = delete;
    BoxRecorderC& operator=(const BoxRecorderC&) = delete;

    std::vector<std::pair<std::string, std::string>> boxes;  // caption, text

private:
    static BoxRecorderC*& current()
    {
        static BoxRecorderC* recorder = nullptr;
        return recorder;
    }
    static void record(const char* caption, const char* text)
    {
        if (current()) current()->boxes.emplace_back(caption ? caption : "", text ? text : "");
    }
};
