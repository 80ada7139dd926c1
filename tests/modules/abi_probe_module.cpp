// Test module that answers every descriptor operation with its own text and calls back through the
// writer, edit log, reader and registry it is handed, so an operation out of place shows across a real
// module boundary.
#include <cstring>

#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/edit_object.h"
#include "kit/module_exports.h"
#include "player/class_registry.h"
#include "tests/modules/abi_probe.h"

namespace {

const ClassUidC kProbeUid(kAbiProbeWordA, kAbiProbeWordB);

// An editable object holding one number and one text.
class AbiProbeObjectC : public EditObjectI {
public:
    AbiProbeObjectC() = default;
    explicit AbiProbeObjectC(EditObjectI* original) : EditObjectI(original) {}

    RootObjectI* create() override { return new AbiProbeObjectC; }
    EditObjectI* create_from(EditObjectI* original) override { return new AbiProbeObjectC(original); }
    void copy(EditObjectI* source) override { take(source); }
    void restore(EditObjectI* source) override { take(source); }

    int save(ChunkWriterI* writer) override
    {
        writer->begin_chunk(kAbiProbeChunk, kAbiProbeVersion);
        writer->write(&value_, sizeof value_);
        int code = writer->write_string(text_);
        writer->end_chunk();
        return code;
    }

    // Reads its chunk, then reports through the reader's errors which registry entry holds its class.
    int load(ChunkReaderC* reader) override
    {
        int code;
        while ((code = reader->open_chunk()) == kChunkOk) {
            if (reader->get_chunk_id() == kAbiProbeChunk && reader->get_chunk_version() == kAbiProbeVersion) {
                reader->read(&value_, sizeof value_);
                reader->read_string(text_);
                reader->add_file_patch(&file_, value_);
            }
            code = reader->close_chunk();
            if (!chunk_ok(code)) return code;
        }
        if (code != kChunkEnd) return code;

        ClassRegistryC* registry = reader->get_registry();
        PluginClass::ClassDescC* mine = registry->find_class(kProbeUid);
        for (int i = 0; i < registry->get_count(); ++i) {
            if (registry->get_class(i) == mine) reader->add_error(registry->get_module_name(i));
        }
        release_object(registry->create_object(kProbeUid));
        return kChunkOk;
    }

private:
    void take(EditObjectI* source)
    {
        const AbiProbeObjectC* from = static_cast<AbiProbeObjectC*>(source);
        value_ = from->value_;
        std::memcpy(text_, from->text_, sizeof text_);
    }

    int32_t value_ = 0;
    char text_[256] = "fresh";
    FileHandleC* file_ = nullptr;
};

// Every text differs, so an answer from a neighbouring slot is told apart.
class AbiProbeDescC : public PluginClass::ClassDescC {
public:
    RootObjectI* create() override { return new AbiProbeObjectC; }
    int get_class_type() override { return PluginClass::kClassTypeImporter; }
    ClassUidC get_class_uid() override { return kProbeUid; }
    ClassFamilyC get_class_family() override { return ClassFamilyC(kFamilyImportable); }
    const char* get_name() override { return "ABI Probe"; }
    const char* get_description() override { return "probe description"; }
    const char* get_author() override { return "probe author"; }
    const char* get_copyright() override { return "probe copyright"; }
    const char* get_url() override { return "probe url"; }
    const char* get_help_path() override { return "res://abi_probe.html"; }
    int get_extension_count() override { return 2; }
    const char* get_extension(int index) override
    {
        static const char* const kExtensions[] = {"ab1", "ab2"};
        return index >= 0 && index < 2 ? kExtensions[index] : nullptr;
    }
    int get_required_device_count() override { return 1; }
    const ClassUidC* get_required_device_uid(int index) override
    {
        return index == 0 ? &kOpenGLDeviceUid : &kNullClassUid;
    }
};

AbiProbeDescC g_probe;

}  // namespace

VELMORIX_PLUGIN_MODULE("abi_probe.kvl - calls back through the interfaces", &g_probe);
