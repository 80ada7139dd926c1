// Loading real plugin modules under Windows: the loader's traces word for word, what is registered,
// which libraries stay loaded, and the entry-point checks of a single module.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "player/class_registry.h"
#include "player/tests/modules/probe_descriptor.h"
#include "player/tests/registry_test_support.h"

namespace fs = std::filesystem;

namespace {

// Where the build puts the probe modules, relative to the tests' working directory.
const char kModuleFolder[] = "registry_modules";

// One probe module: the traces its loading writes, the classes it registers, whether it stays loaded.
struct ModuleCase {
    // Also the name the registry reports as a class's module, and the name is_loaded passes to
    // GetModuleHandleA.
    const char* file;
    // The exact lines in order. The first is always the "Loading plugin" line, which serves as the
    // key that matches a captured run back to its case.
    std::vector<std::string> traces;
    std::vector<std::string> classes;
    // True when the library must still be loaded after load_plugins; every case whose traces end
    // in "Failed." has false.
    bool kept;
};

// probe_gap announces 3 classes but registers only Gap 0 and Gap 2. probe_negative announces -1
// and registers none, yet both stay loaded.
const ModuleCase kModules[] = {
    {"probe_pair.kvl",
     {"Loading plugin probe_pair.kvl...\n", "API version: 0.6\n", "2 classes\n", " * Probe Alpha\n",
      " * Probe Beta\n"},
     {"Probe Alpha", "Probe Beta"},
     true},
    {"probe_v1_6.kvl", {"Loading plugin probe_v1_6.kvl...\n", "API version: 1.6\n", "Failed.\n"}, {}, false},
    {"probe_empty.kvl",
     {"Loading plugin probe_empty.kvl...\n", "API version: 0.6\n", "0 classes\n"},
     {},
     true},
    {"probe_gap.kvl",
     {"Loading plugin probe_gap.kvl...\n", "API version: 0.6\n", "3 classes\n", " * Gap 0\n", " * Gap 2\n"},
     {"Gap 0", "Gap 2"},
     true},
    {"probe_negative.kvl",
     {"Loading plugin probe_negative.kvl...\n", "API version: 0.6\n", "-1 classes\n"},
     {},
     true},
    // Its plain version export says 1.6; the decorated one, looked up first, says 6.
    {"probe_decorated.kvl",
     {"Loading plugin probe_decorated.kvl...\n", "API version: 0.6\n", "1 classes\n", " * Decorated 0\n"},
     {"Decorated 0"},
     true},
    {"probe_no_count.kvl",
     {"Loading plugin probe_no_count.kvl...\n", "DLL_IFACE: class_desc_count failed\n", "Failed.\n"},
     {},
     false},
    {"probe_no_version.kvl",
     {"Loading plugin probe_no_version.kvl...\n", "DLL_IFACE: class_api_version failed\n", "Failed.\n"},
     {},
     false},
    {"probe_no_name.kvl",
     {"Loading plugin probe_no_name.kvl...\n", "DLL_IFACE: class_dll_name failed\n", "Failed.\n"},
     {},
     false},
    {"probe_no_classdesc.kvl",
     {"Loading plugin probe_no_classdesc.kvl...\n", "DLL_IFACE: class_classdesc failed\n", "Failed.\n"},
     {},
     false},
};

// GetModuleHandleA finds only a module already loaded in this process and adds no reference, so
// checking does not itself keep a library loaded.
bool is_loaded(const char* file) { return GetModuleHandleA(file) != nullptr; }

// Copies the named probe modules into a folder.
void copy_modules(const fs::path& from, const fs::path& to, const std::vector<std::string>& files)
{
    // create_directories does nothing if the folder exists. copy_file with default options throws
    // if the target already exists, so each scratch folder must start without these files.
    fs::create_directories(to);
    // Copies each named file from the source folder to the same name in the target folder.
    for (const std::string& file : files) fs::copy_file(from / file, to / file);
}

// Splits traces into one run per module, each starting at its "Loading plugin" trace.
std::vector<std::vector<std::string>> traces_per_module(const std::vector<std::string>& traces)
{
    std::vector<std::vector<std::string>> runs;
    for (const std::string& trace : traces) {
        // rfind with position 0 is a prefix test. The runs.empty() case gives a trace seen before
        // any "Loading plugin" line a run of its own instead of calling back() on an empty vector.
        // Example: "Loading plugin a", "API version: 0.6", "Loading plugin b" gives runs of 2 and
        // 1.
        if (trace.rfind("Loading plugin ", 0) == 0 || runs.empty()) runs.emplace_back();
        runs.back().push_back(trace);
    }
    return runs;
}

TEST(PluginLoading, EveryProbeModuleOfAFolder)
{
    CurrentScratchFolderC scratch;
    std::vector<std::string> files;
    for (const ModuleCase& m : kModules) files.push_back(m.file);
    // "data" is relative to the working directory, which the scratch folder has set, as the check
    // after load_plugins confirms.
    copy_modules(scratch.origin() / kModuleFolder, "data", files);

    TraceCaptureC capture;
    {
        ClassRegistryC registry;
        registry.load_plugins("data");
        // load_plugins must leave the working directory as it found it.
        EXPECT_EQ(fs::current_path(), scratch.path());

        // The file system picks the order; each module's own traces come together.
        std::map<std::string, const ModuleCase*> by_trace;
        // File names are unique, so each first trace is a distinct key.
        for (const ModuleCase& m : kModules) by_trace[m.traces.front()] = &m;
        std::vector<std::string> expected_classes;
        std::vector<std::string> expected_modules;
        const auto runs = traces_per_module(capture.traces());
        // One run per copied module: failing modules are traced too.
        EXPECT_EQ(runs.size(), files.size());
        for (const auto& run : runs) {
            auto found = by_trace.find(run.front());
            // ASSERT stops the test here, since a missing key would make found->second invalid.
            ASSERT_NE(found, by_trace.end()) << run.front();
            EXPECT_EQ(run, found->second->traces);
            for (const std::string& name : found->second->classes) {
                expected_classes.push_back(name);
                expected_modules.push_back(found->second->file);
            }
            // Erasing means a module traced twice fails the lookup on its second run.
            by_trace.erase(found);
        }

        // The expected order is the order of the runs, then each module's own class order, so
        // registration follows loading order.
        ASSERT_EQ(registry.get_count(), static_cast<int>(expected_classes.size()));
        for (int i = 0; i < registry.get_count(); ++i) {
            EXPECT_STREQ(registry.get_class(i)->get_name(), expected_classes[i].c_str()) << i;
            EXPECT_STREQ(registry.get_module_name(i), expected_modules[i].c_str()) << i;
        }
        // An index equal to the count is out of range and must give null from both getters.
        EXPECT_EQ(registry.get_class(registry.get_count()), nullptr);
        EXPECT_EQ(registry.get_module_name(registry.get_count()), nullptr);

        // Checked while the registry is alive: failed modules are already freed, kept ones still
        // held.
        for (const ModuleCase& m : kModules) EXPECT_EQ(is_loaded(m.file), m.kept) << m.file;
    }
    // The registry frees every library it kept.
    for (const ModuleCase& m : kModules) EXPECT_FALSE(is_loaded(m.file)) << m.file;
}

TEST(PluginLoading, CreatesThroughModuleDescriptors)
{
    CurrentScratchFolderC scratch;
    copy_modules(scratch.origin() / kModuleFolder, "data", {"probe_pair.kvl"});
    ClassRegistryC registry;
    registry.load_plugins("data");

    // The second word 2 selects the class the test expects to be named "Probe Beta".
    const ClassUidC beta(kProbePairWord, 2);
    PluginClass::ClassDescC* descriptor = registry.find_class(beta);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_STREQ(descriptor->get_name(), "Probe Beta");
    EXPECT_EQ(descriptor->get_class_uid(), beta);

    RootObjectI* object = registry.create_object(beta);
    ASSERT_NE(object, nullptr);
    // Made and freed inside the module.
    release_object(object->create());
    // The object came from the module's factory, so release_object frees it there too.
    release_object(object);
    // Word 3 matches no class of probe_pair, so creation gives null.
    EXPECT_EQ(registry.create_object(ClassUidC(kProbePairWord, 3)), nullptr);
}

// Whether the player's own class or the module's comes first decides which one an id finds.
TEST(PluginLoading, FirstRegisteredWinsOverModules)
{
    CurrentScratchFolderC scratch;
    copy_modules(scratch.origin() / kModuleFolder, "data", {"probe_pair.kvl"});
    const ClassUidC alpha(kProbePairWord, 1);

    // Each pass uses a fresh registry and a fresh local descriptor, so counts do not carry over.
    for (bool internal_first : {true, false}) {
        ProbeDescC local(alpha, "Local Alpha");
        ClassRegistryC registry;
        if (internal_first) registry.register_internal(&local);
        registry.load_plugins("data");
        if (!internal_first) registry.register_internal(&local);

        // Two module classes plus the local one: a duplicate id is still counted.
        ASSERT_EQ(registry.get_count(), 3);
        EXPECT_STREQ(registry.find_class(alpha)->get_name(), internal_first ? "Local Alpha" : "Probe Alpha");
        release_object(registry.create_object(alpha));
        // created counts creations through the local descriptor; it reaches 1 only when find_class
        // resolves alpha to it.
        EXPECT_EQ(local.created, internal_first ? 1 : 0);
        // The internal class sits at index 0 when registered first, or at 2 after the module's two
        // classes.
        EXPECT_STREQ(registry.get_module_name(internal_first ? 0 : 2), "<internal>");
    }
}

TEST(PluginModule, ResolvesTheFourEntryPoints)
{
    CurrentScratchFolderC scratch;
    // Copied into the working folder itself, not "data", because load_module is given the bare
    // file name.
    copy_modules(scratch.origin() / kModuleFolder, ".", {"probe_pair.kvl"});
    TraceCaptureC capture;
    {
        PluginModuleC module;
        ASSERT_TRUE(module.load_module("probe_pair.kvl"));
        ASSERT_NE(module.library, nullptr);
        EXPECT_EQ(module.get_api_version(), kPluginApiVersion);
        EXPECT_EQ(module.get_classdesc_count(), 2);
        EXPECT_STREQ(module.get_classdesc(0)->get_name(), "Probe Alpha");
        EXPECT_STREQ(module.get_classdesc(1)->get_name(), "Probe Beta");
        // The shared export macro answers only the indices below its count.
        EXPECT_EQ(module.get_classdesc(2), nullptr);
        EXPECT_EQ(module.get_classdesc(-1), nullptr);
        EXPECT_STREQ(module.get_dll_name(), "probe_pair.kvl - two probe classes");
        EXPECT_TRUE(is_loaded("probe_pair.kvl"));
    }
    EXPECT_FALSE(is_loaded("probe_pair.kvl"));
    // A successful load_module writes no trace; the "Loading plugin" and version lines come from
    // the registry.
    EXPECT_TRUE(capture.traces().empty());
}

TEST(PluginModule, MissingEntryPointFreesTheLibrary)
{
    struct Row {
        const char* file;
        const char* trace;
    };
    const Row rows[] = {
        {"probe_no_count.kvl", "DLL_IFACE: class_desc_count failed\n"},
        {"probe_no_version.kvl", "DLL_IFACE: class_api_version failed\n"},
        {"probe_no_name.kvl", "DLL_IFACE: class_dll_name failed\n"},
        {"probe_no_classdesc.kvl", "DLL_IFACE: class_classdesc failed\n"},
        // With several missing, the order of resolution decides: count, version, name, descriptor.
        {"probe_no_exports.kvl", "DLL_IFACE: class_desc_count failed\n"},
        {"probe_only_count.kvl", "DLL_IFACE: class_api_version failed\n"},
        {"probe_no_name_classdesc.kvl", "DLL_IFACE: class_dll_name failed\n"},
        {"absent.kvl", nullptr},  // no library at all: no trace of its own
    };
    CurrentScratchFolderC scratch;
    for (const Row& row : rows) {
        // absent.kvl has no source file, so nothing is copied and load_module finds no library.
        if (fs::exists(scratch.origin() / kModuleFolder / row.file))
            copy_modules(scratch.origin() / kModuleFolder, ".", {row.file});
        // A new capture per row keeps each row's traces separate.
        TraceCaptureC capture;
        PluginModuleC module;
        EXPECT_FALSE(module.load_module(row.file)) << row.file;
        EXPECT_EQ(module.library, nullptr) << row.file;
        // A failed load must leave nothing loaded, whether the library lacked an export or was
        // never found.
        EXPECT_FALSE(is_loaded(row.file)) << row.file;
        const std::vector<std::string> expected =
            row.trace ? std::vector<std::string>{row.trace} : std::vector<std::string>{};
        EXPECT_EQ(capture.traces(), expected) << row.file;
    }
}

}  // namespace
