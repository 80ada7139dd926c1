// Trace capture through the debug sink, and the current scratch folder of the registry tests.
#include "player/tests/registry_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kit/debug_output.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> g_traces;

void capture_trace(const char* text) { g_traces.emplace_back(text); }
}  // namespace

TraceCaptureC::TraceCaptureC()
{
    g_traces.clear();
    set_debug_sink(capture_trace);
}

TraceCaptureC::~TraceCaptureC() { set_debug_sink(nullptr); }

const std::vector<std::string>& TraceCaptureC::traces() const { return g_traces; }

void TraceCaptureC::clear() { g_traces.clear(); }

namespace {
std::string running_test_name()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}
}  // namespace

CurrentScratchFolderC::CurrentScratchFolderC()
    : origin_(fs::current_path()), folder_(running_test_name().c_str()), path_(folder_.path())
{
    EXPECT_FALSE(path_.empty()) << "no scratch folder could be made";
    if (!path_.empty()) fs::current_path(path_);
}

// The folder cannot be removed while it is the current one (under Windows): go back first.
CurrentScratchFolderC::~CurrentScratchFolderC()
{
    std::error_code ignored;
    fs::current_path(origin_, ignored);
}

void write_text_file(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}
