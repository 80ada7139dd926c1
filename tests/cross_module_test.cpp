// Calls across a real module boundary: the probe module's descriptor and object answer through every
// slot, and call back into the writer, edit log, reader and registry this program hands them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/debug_output.h"
#include "kit/edit_log.h"
#include "kit/edit_object.h"
#include "player/class_registry.h"
#include "tests/modules/abi_probe.h"

namespace {

// Where the build puts abi_probe.kvl, relative to the tests' working directory.
const char kProbeFolder[] = "abi_modules";
// The class id the probe's descriptor reports, built from the words both sides share.
const ClassUidC kProbeUid(kAbiProbeWordA, kAbiProbeWordB);

// Swallows debug output while the plugins load.
void quiet(const char*) {}

// Writes down every call the probe makes on its writer.
class RecordingWriter : public ChunkWriterI {
public:
    int open(const char*, const void*, int) override { return 3; }
    int close() override { return 3; }
    void begin_chunk(uint32_t id, uint32_t version) override
    {
        calls.push_back("begin " + std::to_string(id) + " " + std::to_string(version));
    }
    void end_chunk() override { calls.push_back("end"); }
    int write(const void* data, uint32_t bytes) override
    {
        // Only a 4-byte write has its value recorded as an int32; any other size records 0.
        int32_t value = 0;
        if (bytes == sizeof value) std::memcpy(&value, data, sizeof value);
        calls.push_back("write " + std::to_string(bytes) + " " + std::to_string(value));
        return 0;
    }
    int write_string(const char* text) override
    {
        calls.push_back(std::string("string ") + text);
        // write returns 0 and write_string 4, so the test can tell which result save passed on.
        return 4;  // told apart from write's result
    }

    std::vector<std::string> calls;
};

class RecordingLog : public EditLogI {
public:
    void begin_step(const char*) override {}
    void end_step() override {}
    void add(EditObjectI* snapshot) override { snapshots.push_back(snapshot); }
    void note(EditObjectI*, int) override {}

    std::vector<EditObjectI*> snapshots;
};

// What the object saves, as the writer saw it.
std::vector<std::string> saved(EditObjectI* object, int* result = nullptr)
{
    RecordingWriter writer;
    int code = object->save(&writer);
    if (result) *result = code;
    return writer.calls;
}

std::vector<std::string> saved_state(int value, const char* text)
{
    // One complete save: begin of chunk 0x1000 (4096) version 1, the 4-byte value, the string,
    // end.
    return {"begin 4096 1", "write 4 " + std::to_string(value), std::string("string ") + text, "end"};
}

class CrossModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_debug_sink(quiet);
        registry_.load_plugins(kProbeFolder);
        // Resetting the sink right after loading keeps the tests' own output visible.
        set_debug_sink(nullptr);
        descriptor_ = registry_.find_class(kProbeUid);
        // An assertion in SetUp ends each test here when the probe module was not loaded.
        ASSERT_NE(descriptor_, nullptr);
    }

    // A new probe object; the probe's class is editable.
    EditObjectI* create() { return static_cast<EditObjectI*>(descriptor_->create()); }

    ClassRegistryC registry_;
    PluginClass::ClassDescC* descriptor_ = nullptr;
};

TEST_F(CrossModule, DescriptorAnswersFromEverySlot)
{
    EXPECT_EQ(descriptor_->get_class_type(), PluginClass::kClassTypeImporter);
    EXPECT_EQ(descriptor_->get_class_uid(), kProbeUid);
    EXPECT_EQ(descriptor_->get_class_family(), ClassFamilyC(kFamilyImportable));
    // Each answer is paired with its own distinct text, so a call that lands in a neighbouring
    // slot shows as a mismatch.
    const struct {
        const char* got;
        const char* expected;
    } texts[] = {
        {descriptor_->get_name(), "ABI Probe"},      {descriptor_->get_description(), "probe description"},
        {descriptor_->get_author(), "probe author"}, {descriptor_->get_copyright(), "probe copyright"},
        {descriptor_->get_url(), "probe url"},       {descriptor_->get_help_path(), "res://abi_probe.html"},
        {descriptor_->get_extension(0), "ab1"},      {descriptor_->get_extension(1), "ab2"},
    };
    for (const auto& t : texts) EXPECT_STREQ(t.got, t.expected);
    EXPECT_EQ(descriptor_->get_extension_count(), 2);
    // Index 2 is past the two extensions, for which the probe returns null.
    EXPECT_EQ(descriptor_->get_extension(2), nullptr);
    EXPECT_EQ(descriptor_->get_required_device_count(), 1);
    EXPECT_EQ(*descriptor_->get_required_device_uid(0), kOpenGLDeviceUid);
    // Any index other than 0 points to kNullClassUid.
    EXPECT_EQ(*descriptor_->get_required_device_uid(1), kNullClassUid);
}

TEST_F(CrossModule, ObjectSavesThroughTheWriter)
{
    EditObjectI* object = create();
    ASSERT_NE(object, nullptr);
    int result = -1;
    // A new object holds 0 and "fresh"; save returns write_string's result, here 4.
    EXPECT_EQ(saved(object, &result), saved_state(0, "fresh"));
    EXPECT_EQ(result, 4);

    // create on an object makes another object of its class in the default state.
    EditObjectI* fresh = static_cast<EditObjectI*>(object->create());
    EXPECT_EQ(saved(fresh), saved_state(0, "fresh"));
    fresh->release();
    object->release();
}

TEST_F(CrossModule, CopiesAndSnapshotsThroughTheEditLog)
{
    EditObjectI* object = create();
    RecordingLog log;
    // begin_edit returns null and adds exactly one snapshot to the log, whose original is the
    // edited object.
    EXPECT_EQ(object->begin_edit(&log), nullptr);
    EXPECT_EQ(object->get_edit_log(), &log);
    ASSERT_EQ(log.snapshots.size(), 1u);
    EditObjectI* snapshot = log.snapshots[0];
    EXPECT_EQ(snapshot->get_original(), object);
    EXPECT_EQ(object->get_original(), nullptr);
    // Detaching the log is checked through get_edit_log.
    object->set_edit_log(nullptr);
    EXPECT_EQ(object->get_edit_log(), nullptr);

    EditObjectI* copy = object->duplicate();
    EXPECT_EQ(copy->get_original(), nullptr);
    // A duplicate has no original and saves the same value and text.
    EXPECT_EQ(saved(copy), saved(object));
    copy->restore(snapshot);
    copy->copy(object);
    EditObjectI* shell = object->create_from(object);
    EXPECT_EQ(shell->get_original(), object);
    EditObjectI* second = object->snapshot();
    EXPECT_EQ(second->get_original(), object);

    // Every object the test made is released once, the original last.
    for (EditObjectI* made : {snapshot, copy, shell, second}) made->release();
    object->release();
}

// Plays one probe chunk (value 7, text "loaded") and writes down what the probe asks for; the operations
// the probe does not call do nothing.
class ScriptedReader : public ChunkReaderC {
public:
    // The registry is handed to the probe through get_registry.
    explicit ScriptedReader(ClassRegistryC* registry) : registry_(registry) {}

    int open(const char*, const void*, int) override { return kChunkOk; }
    int close() override { return kChunkOk; }
    uint32_t get_chunk_size() override { return 0; }
    int get_depth() override { return 0; }
    int pop_chunk() override { return kChunkOk; }
    int get_state() override { return kChunkOk; }
    int get_patch_count() override { return 0; }
    FileHandleC** get_patch_slot(int) override { return nullptr; }
    int get_patch_file_index(int) override { return 0; }
    int get_error_count() override { return int(errors.size()); }
    const char* get_error_text(int index) override { return errors[index].c_str(); }
    // Succeeds on the first call only, then reports kChunkEnd, so the probe reads one chunk and
    // leaves its loop.
    int open_chunk() override { return opened_++ == 0 ? kChunkOk : kChunkEnd; }
    uint32_t get_chunk_id() override { return kAbiProbeChunk; }
    uint32_t get_chunk_version() override { return kAbiProbeVersion; }
    int close_chunk() override { return kChunkOk; }
    // Any size other than the probe's 4-byte value is refused with kChunkReadError.
    int read(void* buffer, int bytes) override
    {
        const int32_t value = 7;
        if (bytes != sizeof value) return kChunkReadError;
        std::memcpy(buffer, &value, sizeof value);
        return kChunkOk;
    }
    int read_string(char* buffer) override
    {
        std::strcpy(buffer, "loaded");
        return kChunkOk;
    }
    // Records the slot and file index the probe registers, for the test to check.
    void add_file_patch(FileHandleC** slot, int file_index) override
    {
        patch_slot = slot;
        patch_index = file_index;
    }
    ClassRegistryC* get_registry() override { return registry_; }
    void add_error(const char* text) override { errors.push_back(text); }

    FileHandleC** patch_slot = nullptr;
    int patch_index = -1;
    std::vector<std::string> errors;

private:
    ClassRegistryC* registry_;
    int opened_ = 0;
};

TEST_F(CrossModule, LoadsThroughTheReaderAndAsksTheRegistry)
{
    EditObjectI* object = create();
    ScriptedReader reader(&registry_);
    // The probe returns kChunkOk once open_chunk reported the end.
    EXPECT_EQ(object->load(&reader), kChunkOk);
    // The saved state shows that load stored both the value 7 and the text "loaded".
    EXPECT_EQ(saved(object), saved_state(7, "loaded"));
    EXPECT_NE(reader.patch_slot, nullptr);
    // The probe passes its loaded value as the file index, so 7 arrives here.
    EXPECT_EQ(reader.patch_index, 7);
    // The probe reports the module name of each registry entry whose class is its own; exactly one
    // is expected.
    EXPECT_EQ(reader.errors, std::vector<std::string>{"abi_probe.kvl"});
    object->release();
}

}  // namespace
