// Test support for the scene player: scenes imported from scene text through the real importer, an image
// importable that binds a known 2 x 2 texture, a graphics device whose viewport sets up the projections as
// the driver does for an effect that fills the frame, parameter setters and pixel reads.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kit/contracts/graphics_device.h"
#include "kit/tests/null_graphics_device.h"
#include "kit/contracts/image_importable.h"
#include "kit/import_host.h"

class FileHandleC;
class SceneImporterC;
class ScenePlayerEffectC;

namespace player_test {

// One texel colour of the test texture, by its place: (0,0) red, (1,0) green, (0,1) blue, (1,1) white.
struct TexelC {
    int r, g, b;
};
extern const TexelC kTexels[2][2];

// An image importable whose texture is the 2 x 2 test texture with nearest filtering; records the flags of
// every bind.
class TestImageC : public ImportableImageI {
public:
    ~TestImageC() override;
    RootObjectI* create() override { return nullptr; }
    EditObjectI* create_from(EditObjectI*) override { return nullptr; }
    void copy(EditObjectI*) override {}
    void restore(EditObjectI*) override {}
    int save(ChunkWriterI*) override { return 0; }
    int load(ChunkReaderC*) override { return 0; }
    const char* get_file_name() override { return "test.png"; }
    bool load_file(const char*, ImportHostI*) override { return true; }
    void initialize(int, DeviceListC*, TimeBaseC*) override {}
    ClassUidC get_class_uid() override { return ClassUidC(0x7E57, 0x1); }
    const char* get_class_name() override { return "Test Image"; }
    const char* get_info() override { return ""; }
    int get_duration(TimeBaseC*) override { return -1; }
    double get_first_frame(int) override { return 0.0; }
    double get_last_frame(int) override { return 0.0; }
    ClassUidC get_default_effect_uid() override { return ClassUidC(); }
    int get_original_width() override { return 2; }
    int get_original_height() override { return 2; }
    int get_texture_width() override { return 2; }
    int get_bits_per_pixel() override { return 32; }
    uint8_t* get_pixels() override { return nullptr; }
    void bind_texture(GraphicsDeviceI* device, uint32_t flags) override;

    std::vector<uint32_t> binds;

private:
    unsigned texture_ = 0;
};

// Gives every ".png" name a handle holding a TestImageC; other names a handle without importable.
class TestHostC : public ImportHostI {
public:
    ~TestHostC() override;
    FileHandleC* request_file(const char* path, ClassFamilyC family, ClassUidC uid) override;
    TestImageC* image(const std::string& name) const;

private:
    struct Entry {
        std::string name;
        FileHandleC* handle;
        TestImageC* image;
    };
    std::vector<Entry> entries_;
};

// The text with "\n" as CR LF, written to a scratch file and imported; null when the import fails.
std::unique_ptr<SceneImporterC> import_scene(const std::string& text, ImportHostI* host = nullptr);

// A file handle holding the importer (not owned by the handle).
std::unique_ptr<FileHandleC> handle_of(SceneImporterC* scene);

// Scene text pieces. Positions are written in the file's axes: stored (x, y, z) is file (x, -z, y).
std::string scene_block(int speed = 30, int ticks_per_frame = 160, int first = 0, int last = 100);
// A camera named name at the stored eye, looking at the stored target, fov in radians, near, far.
std::string camera_block(const std::string& name, float ex, float ey, float ez, float tx, float ty, float tz,
                         float fov = 1.5707964f, float z_near = 0.0f, float z_far = 100.0f,
                         float roll = 0.0f);
// A material list with the given diffuse colours (one material each), shine, shine strength and opacity;
// a texture name (may be empty) for material 0.
std::string material_list(const std::vector<std::vector<float>>& diffuse, float shine = 0.5f,
                          float shine_strength = 0.0f, float opacity = 1.0f, const std::string& texture = "");
// A light at the stored position with colour and intensity.
std::string light_block(const std::string& name, float x, float y, float z, float r = 1, float g = 1,
                        float b = 1, float intensity = 1);

// A mesh of stored-space triangles (three corners each), an optional texture coordinate per corner (as
// stored, v already flipped), colour per corner, wire colour and material index.
struct MeshC {
    std::string name = "Mesh";
    std::string parent;
    std::vector<std::vector<float>> corners;    // x, y, z per corner
    std::vector<std::vector<float>> texcoords;  // u, v per corner, or empty
    std::vector<std::vector<float>> colours;    // r, g, b per corner, or empty
    std::vector<float> wire = {0, 1, 0};
    int material = 0;
    std::string extra;  // lines added inside the object's block
};
std::string geom_object(const MeshC& mesh);

// The window's pixel (x, y counted from the bottom left) as read back.
struct PixelC {
    int r, g, b, a;
};
PixelC pixel_at(int x, int y);
// "" when each channel is within tolerance, else a description.
std::string pixel_mismatch(int x, int y, PixelC expected, int tolerance = 2, bool alpha = false);

// Sets a parameter of the effect's group from channel floats (set_value_floats at time 0).
void set(ScenePlayerEffectC* effect, int group, int id, std::initializer_list<float> channels);

}  // namespace player_test

// A graphics device (0,10000) whose viewport covers the whole test frame: set_ortho maps the layout box
// to the frame (y down) and set_perspective loads the driver's perspective matrix over the frame, both
// with an identity modelview. Notes each call.
class PlayerTestViewportC : public NullViewportC {
public:
    PlayerTestViewportC(int width, int height) : width_(width), height_(height) {}
    void set_perspective(const Box2C& box, float fov, float aspect, float z_near, float z_far) override;
    void set_ortho(const Box2C& box, float left, float right, float bottom, float top, float z_near,
                   float z_far) override;

    std::vector<std::string> calls;
    // The arguments of the last set_perspective.
    float fov = -1, aspect = -1, z_near = -1, z_far = -1;
    // Off for the benchmark, whose frames should allocate nothing of the device's.
    bool record = true;

private:
    int width_, height_;
};

class PlayerTestDeviceC : public NullGraphicsDeviceC {
public:
    PlayerTestDeviceC(int width, int height, bool with_viewport = true) : viewport_(width, height)
    {
        if (with_viewport) attach_viewport(&viewport_);
    }

    PlayerTestViewportC& viewport() { return viewport_; }

private:
    PlayerTestViewportC viewport_;
};
