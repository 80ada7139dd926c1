// Trace capture through the debug sink, and scratch folders for the registry tests.
#include "player/tests/registry_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kit/debug_output.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> g_traces;

void capture_trace(const char* text) { g_traces.emplace_back(text); }
}  // namespace

TraceCapture::TraceCapture()
{
    g_traces.clear();
    set_debug_sink(capture_trace);
}

TraceCapture::~TraceCapture() { set_debug_sink(nullptr); }

const std::vector<std::string>& TraceCapture::traces() const { return g_traces; }

void TraceCapture::clear() { g_traces.clear(); }

ScratchDir::ScratchDir() : origin_(fs::current_path())
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("scratch_") + test->test_suite_name() + "_" + test->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    path_ = origin_ / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::current_path(path_);
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    fs::current_path(origin_, ignored);
    fs::remove_all(path_, ignored);
}

void write_text_file(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}
