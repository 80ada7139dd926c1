// The class registry on every platform: internal classes, lookup and creation by id, queries by index,
// and loading from folders that hold no plugin module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/class_registry.h"
#include "player/tests/modules/probe_descriptor.h"
#include "player/tests/registry_test_support.h"

namespace fs = std::filesystem;

namespace {

const ClassUidC kSharedUid(0x7E57AAAA, 1);
const ClassUidC kOtherUid(0x7E57AAAA, 2);

TEST(RegistryLookup, FirstRegisteredWins)
{
    ProbeDescC first(kSharedUid, "First");
    ProbeDescC second(kSharedUid, "Second");
    ProbeDescC other(kOtherUid, "Other");
    ClassRegistryC registry;
    registry.register_internal(&first);
    registry.register_internal(&second);
    registry.register_internal(&other);

    EXPECT_EQ(registry.find_class(kSharedUid), &first);
    EXPECT_EQ(registry.find_class(kOtherUid), &other);
    // Both words must match.
    EXPECT_EQ(registry.find_class(ClassUidC(1, 0x7E57AAAA)), nullptr);
    EXPECT_EQ(registry.find_class(kNullClassUid), nullptr);

    RootObjectI* object = registry.create_object(kSharedUid);
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(first.created, 1);
    EXPECT_EQ(second.created, 0);
    release_object(object);

    EXPECT_EQ(registry.create_object(kOpenGLDeviceUid), nullptr);
    EXPECT_EQ(first.created + second.created + other.created, 1);
}

TEST(RegistryLookup, EntriesByIndex)
{
    ProbeDescC first(kSharedUid, "First");
    ProbeDescC other(kOtherUid, "Other");
    ClassRegistryC registry;
    EXPECT_EQ(registry.get_count(), 0);
    EXPECT_EQ(registry.get_class(0), nullptr);
    EXPECT_EQ(registry.get_module_name(0), nullptr);

    registry.register_internal(&first);
    registry.register_internal(&other);
    ASSERT_EQ(registry.get_count(), 2);

    struct Row {
        int index;
        PluginClass::ClassDescC* descriptor;
        const char* module_name;
    };
    const Row rows[] = {
        {0, &first, "<internal>"}, {1, &other, "<internal>"}, {2, nullptr, nullptr},  // equal to the count
        {3, nullptr, nullptr},     {-1, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(registry.get_class(row.index), row.descriptor) << row.index;
        const char* name = registry.get_module_name(row.index);
        if (row.module_name)
            EXPECT_STREQ(name, row.module_name) << row.index;
        else
            EXPECT_EQ(name, nullptr) << row.index;
    }
}

// A folder layout, the folder handed to load_plugins, and the traces expected.
struct FolderCase {
    const char* what;
    bool make_folder;                        // "data" exists
    std::vector<std::string> folder_files;   // text files (no library) inside "data"
    std::vector<std::string> current_files;  // text files in the current directory
    std::vector<std::string> traces;
};

std::string long_module_name() { return std::string(240, 'n') + ".kvl"; }

// The trace of a long name, cut where the 255-character buffer ends.
std::string long_module_trace() { return ("Loading plugin " + long_module_name() + "...\n").substr(0, 254); }

class RegistryFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(RegistryFolder, LoadsNothingAndComesBack)
{
    const FolderCase& c = GetParam();
    CurrentScratchFolderC scratch;
    if (c.make_folder) fs::create_directory("data");
    for (const std::string& file : c.folder_files) write_text_file(fs::path("data") / file, "not a library");
    for (const std::string& file : c.current_files) write_text_file(file, "not a library");

    TraceCaptureC capture;
    ClassRegistryC registry;
    registry.load_plugins("data");

    EXPECT_EQ(capture.traces(), c.traces);
    EXPECT_EQ(registry.get_count(), 0);
    EXPECT_EQ(registry.get_class(0), nullptr);
    EXPECT_EQ(fs::current_path(), scratch.path());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RegistryFolder,
    ::testing::Values(
        FolderCase{"empty_folder", true, {}, {}, {}}, FolderCase{"missing_folder", false, {}, {}, {}},
        // A folder that cannot be entered leaves the search in the current directory.
        FolderCase{"missing_folder_searches_here",
                   false,
                   {},
                   {"stray.kvl"},
                   {"Loading plugin stray.kvl...\n", "Failed.\n"}},
        FolderCase{"only_kvl_names",
                   true,
                   {"notes.txt", "fake.kvl"},
                   {"stray.kvl"},
                   {"Loading plugin fake.kvl...\n", "Failed.\n"}},
        FolderCase{"long_name_is_cut", true, {long_module_name()}, {}, {long_module_trace(), "Failed.\n"}}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.what); });

#ifndef _WIN32
// A current directory longer than the loader remembers is not restored.
TEST(RegistryFolderNative, UnreadableCurrentDirectoryStaysChanged)
{
    CurrentScratchFolderC scratch;
    fs::path deep = scratch.path();
    while (deep.string().size() < 300) deep /= std::string(60, 'd');
    fs::create_directories(deep / "data");
    fs::current_path(deep);

    ClassRegistryC registry;
    registry.load_plugins("data");
    EXPECT_EQ(fs::current_path(), deep / "data");
}
#endif

}  // namespace
