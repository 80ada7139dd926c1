// The probe classes: each records the calls it receives.
#include "player/tests/probe/probe_classes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/affine2.h"
#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/contracts/file_handle.h"
#include "kit/contracts/graphics_device.h"
#include "kit/tests/null_graphics_device.h"
#include "kit/effect.h"
#include "kit/importable.h"
#include "kit/time_span.h"

// The three probe ids share the first word 0x7E57 and differ in the second.
const ClassUidC kProbeEffectUid(0x7E57, 1);
const ClassUidC kProbeImportableUid(0x7E57, 2);
const ClassUidC kProbeDeviceUid(0x7E57, 3);
// Read on every probe device init, so a test can change it between inits.
bool g_probe_device_init_result = true;

std::vector<std::string>& probe_log()
{
    // A function-local static is built on first use, so probe_record works even when called during
    // the static initialisation of other files.
    static std::vector<std::string> log;
    return log;
}

void probe_record(const std::string& line)
{
    probe_log().push_back(line);
    // The environment is read on each call. The file is opened in append mode and closed after
    // each line, so every line is on disk when probe_record returns.
    if (const char* path = std::getenv("VELMORIX_PROBE_LOG")) {
        if (std::FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
}

namespace {

// An effect named by its tag; refers to one imported file by index.
class ProbeEffectC : public EffectI {
public:
    ProbeEffectC() = default;
    explicit ProbeEffectC(EditObjectI* original) : EffectI(original) {}

    RootObjectI* create() override { return new ProbeEffectC(); }
    EditObjectI* create_from(EditObjectI* original) override { return new ProbeEffectC(original); }

    int save(ChunkWriterI* writer) override
    {
        // Two version-1 chunks: the effect base, then the tag chunk holding a 4-byte file index.
        writer->begin_chunk(kProbeChunkBase, 1);
        EffectI::save(writer);
        writer->end_chunk();
        writer->begin_chunk(kProbeChunkTag, 1);
        // -1 when no file was given via set_default_file.
        const int32_t file_index = file_ ? file_->get_file_index() : -1;
        int result = writer->write(&file_index, 4);
        writer->end_chunk();
        return result;
    }

    int load(ChunkReaderC* reader) override
    {
        // The callback receives each chunk's id and version. Chunks of other versions or unknown
        // ids are passed over with kChunkOk.
        return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
            if (version != 1) return kChunkOk;
            if (id == kProbeChunkBase) return EffectI::load(reader);
            if (id == kProbeChunkTag) {
                int32_t file_index = -1;
                const int result = reader->read(&file_index, 4);
                // The index is resolved later through add_file_patch. A negative index leaves
                // file_ null.
                if (file_index >= 0) reader->add_file_patch(&file_, file_index);
                return result;
            }
            return kChunkOk;
        });
    }

    int get_gizmo_count() override { return 0; }
    GizmoI* get_gizmo(int) override { return nullptr; }
    ClassUidC get_class_uid() override { return kProbeEffectUid; }
    const char* get_class_name() override { return "Probe Effect"; }
    // Stores the pointer only; the effect does not own the handle.
    void set_default_file(FileHandleC* file) override { file_ = file; }
    ParameterI* get_default_param(int) override { return nullptr; }
    int hit_test(const Vec2C*) override { return 0; }
    void initialize(int reason, DeviceListC*, TimeBaseC*) override
    {
        // Example: "init fx=B reason=1 file=clip.png", where file_text adds the last part only
        // when a file is set.
        probe_record("init fx=" + tag() + " reason=" + std::to_string(reason) + file_text());
    }
    void eval_state(int time, TimeBaseC*) override
    {
        probe_record("eval fx=" + tag() + " t=" + std::to_string(time));
    }
    void render(DeviceListC*) override { probe_record("render fx=" + tag()); }
    Box2C get_bbox() override { return Box2C(); }
    Affine2C* get_transform() override { return &transform_; }

private:
    // The effect's name from the base class, which serves as its tag in the log.
    std::string tag() { return get_name(); }

    std::string file_text() const
    {
        // An empty suffix when there is no handle or the handle holds no importable.
        if (!file_ || !file_->get_importable()) return "";
        return std::string(" file=") + file_->get_importable()->get_file_name();
    }

    FileHandleC* file_ = nullptr;
    Affine2C transform_;
};

// An imported file that stores only a name.
class ProbeFileC : public ImportableI {
public:
    ProbeFileC() = default;
    explicit ProbeFileC(EditObjectI* original) : ImportableI(original) {}

    RootObjectI* create() override { return new ProbeFileC(); }
    EditObjectI* create_from(EditObjectI* original) override { return new ProbeFileC(original); }
    // Casts without checking, so the source must be a ProbeFileC.
    void copy(EditObjectI* source) override { name_ = static_cast<ProbeFileC*>(source)->name_; }
    void restore(EditObjectI* source) override { copy(source); }
    int save(ChunkWriterI* writer) override
    {
        writer->begin_chunk(0x1000, 1);
        const int result = writer->write_string(name_.c_str());
        writer->end_chunk();
        return result;
    }
    int load(ChunkReaderC* reader) override
    {
        return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
            if (id != 0x1000 || version != 1) return kChunkOk;
            // One byte more than kMaxString leaves room for the terminator.
            char text[ChunkReaderC::kMaxString + 1];
            const int result = reader->read_string(text);
            name_ = text;
            return result;
        });
    }
    const char* get_file_name() override { return name_.c_str(); }
    // Keeps the path as the name without opening it, and always succeeds.
    bool load_file(const char* path, ImportHostI*) override
    {
        name_ = path;
        return true;
    }
    void initialize(int reason, DeviceListC*, TimeBaseC*) override
    {
        probe_record("init file=" + name_ + " reason=" + std::to_string(reason));
    }
    ClassFamilyC get_class_family() override { return ClassFamilyC(kFamilyImportable); }
    ClassUidC get_class_uid() override { return kProbeImportableUid; }
    const char* get_class_name() override { return "Probe File"; }
    const char* get_info() override { return name_.c_str(); }
    int get_duration(TimeBaseC*) override { return -1; }
    double get_first_frame(int) override { return 0.0; }
    double get_last_frame(int) override { return 0.0; }
    ClassUidC get_default_effect_uid() override { return kProbeEffectUid; }

private:
    std::string name_;
};

// A device that records the frame bracket; it has no window and no viewport.
class ProbeDeviceC : public NullGraphicsDeviceC {
public:
    // Hands its own class id to the base device.
    ProbeDeviceC() : NullGraphicsDeviceC(kProbeDeviceUid) {}
    RootObjectI* create() override { return new ProbeDeviceC(); }
    bool init(NativeInstance, NativeWindow, int id, int mode, int width, int height, int bits,
              PlaybackHostC*) override
    {
        probe_record("device init id=" + std::to_string(id) + " mode=" + std::to_string(mode) +
                     " size=" + std::to_string(width) + "x" + std::to_string(height));
        // The init line is recorded first, then init fails if the global is false or
        // VELMORIX_PROBE_DEVICE_FAIL is set to any value, even an empty one.
        return g_probe_device_init_result && !std::getenv("VELMORIX_PROBE_DEVICE_FAIL");
    }
    void end_frame() override { probe_record("end_frame"); }
    void begin_frame() override { probe_record("begin_frame"); }
    void clear(unsigned buffers, const RgbaC* color, float depth, int stencil) override
    {
        char text[96];
        // Output beyond 95 characters is cut off by snprintf. Example: "clear 3 0,0,0,1 1 0".
        std::snprintf(text, sizeof text, "clear %u %g,%g,%g,%g %g %d", buffers, color->r, color->g, color->b,
                      color->a, depth, stencil);
        probe_record(text);
    }
    void begin_scene() override { probe_record("begin_scene"); }
    void end_scene() override { probe_record("end_scene"); }
    void begin_effects() override { probe_record("begin_effects"); }
    void end_effects() override { probe_record("end_effects"); }
};

// One entry, matching the count 1 given beside it in kProbeFileInfo.
const char* const kNoExtensions[] = {"probe"};

// The pointer-and-count pairs list no extensions, and one device id, kOpenGLDeviceUid.
const ClassInfoC kProbeEffectInfo = {PluginClass::kClassTypeEffect,
                                     &kProbeEffectUid,
                                     kFamilyEffect,
                                     "Probe Effect",
                                     "Records what it is asked to do",
                                     "Velmorix",
                                     "",
                                     "",
                                     "",
                                     nullptr,
                                     0,
                                     &kOpenGLDeviceUid,
                                     1};
const ClassInfoC kProbeFileInfo = {PluginClass::kClassTypeImporter,
                                   &kProbeImportableUid,
                                   kFamilyImportable,
                                   "Probe File",
                                   "Stores a name",
                                   "Velmorix",
                                   "",
                                   "",
                                   "",
                                   kNoExtensions,
                                   1,
                                   nullptr,
                                   0};
// Type 0, neither the effect nor the importer type used above.
const ClassInfoC kProbeDeviceInfo = {0,
                                     &kProbeDeviceUid,
                                     kFamilyGraphicsDevice,
                                     "Probe Device",
                                     "Records frames",
                                     "Velmorix",
                                     "",
                                     "",
                                     "",
                                     nullptr,
                                     0,
                                     nullptr,
                                     0};

// Factories handed to the descriptors below; each call returns a new object.
RootObjectI* make_effect() { return new ProbeEffectC(); }
RootObjectI* make_file() { return new ProbeFileC(); }
RootObjectI* make_device() { return new ProbeDeviceC(); }

}  // namespace

// Built during static initialisation from the constant infos above.
ClassInfoDescC g_probe_effect_desc(kProbeEffectInfo, make_effect);
ClassInfoDescC g_probe_importable_desc(kProbeFileInfo, make_file);
ClassInfoDescC g_probe_device_desc(kProbeDeviceInfo, make_device);

// Replaces only the first occurrence. A description without the driver line comes back unchanged.
// Example: device "OpenGL Device Driver" becomes device "Probe Device".
std::string with_probe_device(std::string description)
{
    const std::string driver = "device \"OpenGL Device Driver\"";
    const size_t at = description.find(driver);
    if (at != std::string::npos) description.replace(at, driver.size(), "device \"Probe Device\"");
    return description;
}
