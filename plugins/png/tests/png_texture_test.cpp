// Textures on a real OpenGL context, read back level by level: the resize, both mipmap chains and the
// single-level modes, each alpha formula and the stencil colour, orientation, the plain layouts, filters
// and wrapping, the loader settings each first upload sets, binds on other devices, the paletted path
// through a stand-in for GL_EXT_paletted_texture (Mesa has none), the texture made again as the first
// decode made it after the device dropped it, the texture replaced by a new load or import, and uploads
// whose allocations fail.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/player_objects.h"
#include "host/scratch_file.h"
#include "kit/chunk_codes.h"
#include "kit/contracts/device_list.h"
#include "kit/tests/chunk_bytes.h"
#include "kit/tests/null_graphics_device.h"
#include "pluginlib/tests/gl_test_context.h"
#include "plugins/png/png_import.h"
#include "plugins/png/png_loader_state.h"
#include "png_failing_malloc.h"
#include "png_test_files.h"

namespace {

using chunk_test::Layout;
using png_test::Bytes;
using png_test::PngSpecC;

// Exercises a PNG image's texture upload on a live OpenGL context and checks each mip level read
// back through glGetTexImage. The PngTexture fixture skips when no context exists and drains
// earlier GL errors. Each image is built by encoding a PngSpecC, keeping its stored part and
// decoding that with the chosen mipmap and transparency modes; every image is deleted at teardown.
// Loader-wide settings in png_loader_state() outlive a single upload and are changed by it, so
// tests reset or inspect them around binds. PngPalettedTexture routes the loader's string and proc
// lookups to local functions that record each colour-table call in g_color_tables.
struct LevelC {
    int width = 0;
    int height = 0;
    int alpha_size = 0;
    Bytes rgba;
};

// Level `level` of the texture bound to GL_TEXTURE_2D, read as RGBA.
LevelC read_level(int level)
{
    LevelC l;
    // A level that was never specified reports width 0, which the tests use to mean the level does
    // not exist.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &l.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &l.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_ALPHA_SIZE, &l.alpha_size);
    // An empty level leaves rgba empty rather than reading back zero bytes.
    if (l.width > 0 && l.height > 0) {
        // Four bytes per pixel, since the read always asks for GL_RGBA as unsigned bytes.
        l.rgba.assign(size_t(l.width) * l.height * 4, 0);
        // Packing with alignment 1 keeps rows tight whatever alignment an earlier test or upload
        // left behind; with alignment 8, a 1-pixel row of 4 bytes would be padded to 8 and overrun
        // the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
        // Restores the GL default of 4, not the value found on entry, so a test that checks
        // GL_PACK_ALIGNMENT must read it before calling read_level.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }
    return l;
}

// Reads one parameter of whatever texture is bound to GL_TEXTURE_2D at the time of the call.
int tex_parameter(GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

int integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// VIEWING_GAMMA set for one test, unset after it.
class ScopedViewingGammaC {
public:
    // Sets the variable on construction; the destructor removes it even if it was set before the
    // test.
    explicit ScopedViewingGammaC(const char* value) { set(value); }
    ~ScopedViewingGammaC() { set(nullptr); }
    ScopedViewingGammaC(const ScopedViewingGammaC&) = delete;
    ScopedViewingGammaC& operator=(const ScopedViewingGammaC&) = delete;

private:
    // A null value removes the variable; on Windows "VIEWING_GAMMA=" with nothing after the sign
    // removes it.
    static void set(const char* value)
    {
#ifdef _WIN32
        _putenv((std::string("VIEWING_GAMMA=") + (value ? value : "")).c_str());
#else
        value ? setenv("VIEWING_GAMMA", value, 1) : unsetenv("VIEWING_GAMMA");
#endif
    }
};

// Other fields keep PngSpecC's defaults, which these tests use as 8-bit RGB rows of 3 bytes per
// pixel.
PngSpecC rgb(int width, int height, Bytes rows)
{
    PngSpecC s;
    s.width = width;
    s.height = height;
    s.rows = std::move(rows);
    return s;
}

class PngTexture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a context every GL query would fail, so the whole test is skipped rather than
        // failed.
        if (!GlTestContextC::shared().ok()) GTEST_SKIP() << "no OpenGL context";
        // Drains errors left by earlier tests so a later glGetError check sees only this test's
        // calls.
        while (glGetError() != GL_NO_ERROR) {}
    }
    void TearDown() override
    {
        // Unbinds first so no texture stays bound to GL_TEXTURE_2D when the images are deleted.
        glBindTexture(GL_TEXTURE_2D, 0);
        // images_ owns every image made through image(); tests never delete them.
        for (PNGImportC* image : images_) delete image;
    }

    // An image holding the file's bytes, decoded with the given modes as a load would; unless told
    // otherwise the decode keeps the rows in file order, whatever an earlier upload set.
    PNGImportC* image(const PngSpecC& spec, int mipmap = 0, int transparency = -2, bool file_order = true)
    {
        // The first upload sets the loader's orientation to 1, which would flip later decodes;
        // resetting it to 0 keeps rows in file order.
        if (file_order) png_loader_state().orientation = 0;
        const Bytes stored = png_test::stored_part(png_test::encode_png(spec));
        PNGImportC* i = new PNGImportC();
        images_.push_back(i);
        // The modes are set before decode_image so the decode applies them.
        i->set_modes(mipmap, transparency);
        // EXPECT rather than ASSERT because the helper returns a pointer; a failure is reported
        // and the image is still returned.
        EXPECT_TRUE(i->set_stored_bytes(stored.data(), uint32_t(stored.size())));
        EXPECT_TRUE(i->decode_image());
        return i;
    }

    // Declared before device_ and images_, so it is destroyed after both.
    png_test::LoaderStateScopeC state_{1024};
    NullGraphicsDeviceC device_;
    std::vector<PNGImportC*> images_;
};

// Flattens a list of pixels into bytes; each value is truncated to uint8_t.
Bytes rgba_of(std::initializer_list<std::initializer_list<int>> pixels)
{
    Bytes out;
    for (const auto& p : pixels)
        for (int v : p) out.push_back(uint8_t(v));
    return out;
}

TEST_F(PngTexture, PlainRgbUploadsAtItsPowerOfTwoSizeAndReleasesThePixels)
{
    PNGImportC* i = image(rgb(3, 1, {10, 20, 30, 40, 50, 60, 70, 80, 90}));
    // A non-default unpack alignment, checked after the bind to show the upload restores whatever
    // alignment it found.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    i->bind_texture(&device_, 0x28);
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 8);
    ASSERT_NE(i->texture_name(), 0u);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), int(i->texture_name()));
    const LevelC l = read_level(0);
    EXPECT_EQ(l.width, 4);
    EXPECT_EQ(l.height, 1);
    EXPECT_EQ(l.alpha_size, 0);
    // xscale 0.75: columns 0, 0, 1, 2.
    EXPECT_EQ(l.rgba, rgba_of({{10, 20, 30, 255}, {10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}}));
    // Mode 0 makes no mipmaps, so level 1 does not exist.
    EXPECT_EQ(read_level(1).width, 0);
    // Once the texture is uploaded, the image no longer keeps its decoded pixels.
    EXPECT_EQ(i->get_pixels(), nullptr);
    GLint env = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(env, GL_MODULATE);
    // Puts the default back before the error check so later tests start from it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(PngTexture, MipmapChainsAndSingleLevels)
{
    // 4x2: rows (a b c d) and (e f g h), one grey level per pixel (RGB).
    const int v[8] = {0, 40, 80, 120, 160, 200, 240, 252};
    Bytes rows;
    for (int p : v) rows.insert(rows.end(), {uint8_t(p), uint8_t(p), uint8_t(p)});
    auto grey = [](int value) { return rgba_of({{value, value, value, 255}}); };
    auto cat = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    // Box: (0+40+160+200)>>2 = 100, (80+120+240+252)>>2 = 173, then (100+173)>>1 = 136.
    PNGImportC* box = image(rgb(4, 2, rows), -1);
    box->bind_texture(&device_, 0);
    const LevelC b0 = read_level(0), b1 = read_level(1), b2 = read_level(2);
    // Width and height packed into one number: 42 means 4x2, 21 means 2x1, 11 means 1x1.
    EXPECT_EQ(b0.width * 10 + b0.height, 42);
    EXPECT_EQ(b1.width * 10 + b1.height, 21);
    EXPECT_EQ(b2.width * 10 + b2.height, 11);
    // The chain stops at the 1x1 level, so level 3 does not exist.
    EXPECT_EQ(read_level(3).width, 0);
    EXPECT_EQ(b1.rgba, cat(grey(100), grey(173)));
    EXPECT_EQ(b2.rgba, grey(136));

    // Upper-left pixel of each block: a and c, then a.
    PNGImportC* simple = image(rgb(4, 2, rows), -2);
    simple->bind_texture(&device_, 0);
    EXPECT_EQ(read_level(1).rgba, cat(grey(0), grey(80)));
    EXPECT_EQ(read_level(2).rgba, grey(0));
    EXPECT_EQ(read_level(3).width, 0);

    // Mode 3: the image only as level 3.
    PNGImportC* third = image(rgb(4, 2, rows), 3);
    third->bind_texture(&device_, 0);
    EXPECT_EQ(read_level(0).width, 0);
    const LevelC l3 = read_level(3);
    EXPECT_EQ(l3.width * 10 + l3.height, 42);
    // Byte 4*5 is the red of pixel 5, the second pixel of the second row (f = 200), showing the
    // image is stored without resizing or reordering.
    EXPECT_EQ(l3.rgba[4 * 5], 200);
}

TEST_F(PngTexture, EachAlphaFormulaOnKnownPixels)
{
    // (100,100,100): s 300, q 30000; (10,10,10): s 30, q 300; (3,4,0): s 7, q 25; black.
    const PngSpecC spec = rgb(4, 1, {100, 100, 100, 10, 10, 10, 3, 4, 0, 0, 0, 0});
    struct CaseC {
        int mode;
        int alpha[4];
    };
    // Mode 1 caps s at 255; modes 2 and 3 divide s by 2 and 3 (7/2 = 3); mode 4 caps q; modes 5 to
    // 7 divide q by 2 to 4 and cap (30000/2 = 15000 -> 255, 25/4 = 6); mode 8 takes the square
    // root of q (sqrt(30000) = 173.2 -> 173). Black gets alpha 0 in every mode.
    const CaseC cases[] = {
        {0, {255, 255, 255, 0}}, {1, {255, 30, 7, 0}},   {2, {150, 15, 3, 0}},
        {3, {100, 10, 2, 0}},    {4, {255, 255, 25, 0}}, {5, {255, 150, 12, 0}},
        {6, {255, 100, 8, 0}},   {7, {255, 75, 6, 0}},   {8, {173, 17, 5, 0}},
    };
    for (const CaseC& c : cases) {
        PNGImportC* i = image(spec, 0, c.mode);
        i->bind_texture(&device_, 0);
        const LevelC l = read_level(0);
        ASSERT_EQ(l.rgba.size(), 16u);
        EXPECT_EQ(l.alpha_size, 8) << c.mode;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(l.rgba[4 * p + 3], c.alpha[p]) << "mode " << c.mode << " pixel " << p;
        // Byte 4 is the red of pixel 1: the alpha formula never changes the colour.
        EXPECT_EQ(l.rgba[4], 10) << c.mode;
    }
    // The stencil colour is the image's own, set at its upload.
    PNGImportC* stencil = image(spec, 0, 0);
    stencil->set_stencil(10, 10, 10);
    stencil->bind_texture(&device_, 0);
    const LevelC l = read_level(0);
    // With stencil (10,10,10), only pixel 1 gets alpha 0; black pixel 3 now gets 255, so mode 0
    // makes the stencil colour transparent, not black.
    EXPECT_EQ(l.rgba[3], 255);
    EXPECT_EQ(l.rgba[7], 0);
    EXPECT_EQ(l.rgba[15], 255);
    // The upload copies the image's stencil into the loader state.
    EXPECT_EQ(png_loader_state().stencil[0], 10);
}

TEST_F(PngTexture, LayoutsOfGreyAndAlphaImages)
{
    PngSpecC grey;
    grey.width = 2;
    grey.colour_type = 0;
    grey.rows = {7, 9};
    // Colour type 0: each grey byte is spread to R, G and B, and the texture has no alpha channel.
    image(grey)->bind_texture(&device_, 0);
    LevelC l = read_level(0);
    EXPECT_EQ(l.alpha_size, 0);
    EXPECT_EQ(l.rgba, rgba_of({{7, 7, 7, 255}, {9, 9, 9, 255}}));

    PngSpecC rgba;
    rgba.colour_type = 6;
    rgba.rows = {1, 2, 3, 4};
    // Transparency -1 drops the file's alpha, so the readback shows 255; -2 keeps it as an 8-bit
    // alpha channel.
    image(rgba, 0, -1)->bind_texture(&device_, 0);
    l = read_level(0);
    EXPECT_EQ(l.alpha_size, 0);
    EXPECT_EQ(l.rgba, rgba_of({{1, 2, 3, 255}}));
    image(rgba, 0, -2)->bind_texture(&device_, 0);
    l = read_level(0);
    EXPECT_EQ(l.alpha_size, 8);
    EXPECT_EQ(l.rgba, rgba_of({{1, 2, 3, 4}}));

    // A palette with transparency: RGBA with the file's alpha, or RGB with "no alpha" as for an RGBA file.
    PngSpecC palette;
    palette.width = 2;
    palette.colour_type = 3;
    // Two entries, red and blue; the single transparency byte gives entry 0 alpha 0, and entry 1,
    // which the list does not reach, stays opaque.
    palette.palette = {255, 0, 0, 0, 0, 255};
    palette.transparency = {0};
    palette.rows = {0, 1};
    image(palette, 0, -2)->bind_texture(&device_, 0);
    l = read_level(0);
    EXPECT_EQ(l.alpha_size, 8);
    EXPECT_EQ(l.rgba, rgba_of({{255, 0, 0, 0}, {0, 0, 255, 255}}));
    image(palette, 0, -1)->bind_texture(&device_, 0);
    l = read_level(0);
    EXPECT_EQ(l.alpha_size, 0);
    EXPECT_EQ(l.rgba, rgba_of({{255, 0, 0, 255}, {0, 0, 255, 255}}));
}

TEST_F(PngTexture, OrientationOfTheDecodeAndTheSettingsTheFirstUploadSets)
{
    const PngSpecC spec = rgb(1, 2, {1, 2, 3, 4, 5, 6});
    PNGImportC* swapped = image(spec);
    // The first upload takes the image's settings: orientation 1 by default, gamma 1.0.
    swapped->bind_texture(&device_, 0);
    // The first decode had orientation 0 from image(), so rows come in file order.
    EXPECT_EQ(read_level(0).rgba, rgba_of({{1, 2, 3, 255}, {4, 5, 6, 255}}));
    EXPECT_EQ(png_loader_state().orientation, 1);
    EXPECT_EQ(png_loader_state().explicit_gamma, 1);
    // The image gamma of 1.0 gives a screen gamma of 2.2 / 1.0.
    EXPECT_DOUBLE_EQ(png_loader_state().screen_gamma, 2.2);
    // Decoded after that: bottom row first.
    PNGImportC* opengl = image(spec, 0, -2, false);
    // These settings take effect at this image's upload, as the loader state read after the bind
    // shows.
    opengl->set_gamma(0);
    opengl->set_orientation(0);
    opengl->bind_texture(&device_, 0);
    EXPECT_EQ(read_level(0).rgba, rgba_of({{4, 5, 6, 255}, {1, 2, 3, 255}}));
    EXPECT_EQ(png_loader_state().orientation, 0);
    EXPECT_EQ(png_loader_state().explicit_gamma, 0);
}

TEST_F(PngTexture, FiltersAndWrappingFollowTheFlagsOnEveryBind)
{
    PNGImportC* i = image(rgb(1, 1, {1, 2, 3}));
    struct CaseC {
        uint32_t flags;
        int filter, wrap;
    };
    // From this table, 0x20 selects linear filtering and 0x10 selects clamping; 0x08 alone changes
    // neither.
    const CaseC cases[] = {{0x28, GL_LINEAR, GL_REPEAT},
                           {0x10, GL_NEAREST, GL_CLAMP},
                           {0x30, GL_LINEAR, GL_CLAMP},
                           {0, GL_NEAREST, GL_REPEAT},
                           {0x08, GL_NEAREST, GL_REPEAT}};
    for (const CaseC& c : cases) {
        // Unbinding first shows that every bind of an existing texture binds it again and sets its
        // parameters anew.
        glBindTexture(GL_TEXTURE_2D, 0);
        i->bind_texture(&device_, c.flags);
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), int(i->texture_name()));
        EXPECT_EQ(tex_parameter(GL_TEXTURE_MIN_FILTER), c.filter) << c.flags;
        EXPECT_EQ(tex_parameter(GL_TEXTURE_MAG_FILTER), c.filter) << c.flags;
        EXPECT_EQ(tex_parameter(GL_TEXTURE_WRAP_S), c.wrap) << c.flags;
        EXPECT_EQ(tex_parameter(GL_TEXTURE_WRAP_T), c.wrap) << c.flags;
    }
}

TEST_F(PngTexture, OtherDevicesAndNullChangeNoState)
{
    PNGImportC* i = image(rgb(1, 1, {1, 2, 3}));
    GLuint mine = 0;
    glGenTextures(1, &mine);
    glBindTexture(GL_TEXTURE_2D, mine);
    // A filter no upload would set, so any parameter call made by the bind would show here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR);
    // Two devices with class uids other than the one the image uploads for, and a null device
    // after them.
    NullGraphicsDeviceC viewport_id(ClassUidC(0, 10001));
    NullGraphicsDeviceC swapped_words(ClassUidC(10000, 0));
    for (GraphicsDeviceI* other :
         {static_cast<GraphicsDeviceI*>(&viewport_id), static_cast<GraphicsDeviceI*>(&swapped_words),
          static_cast<GraphicsDeviceI*>(nullptr)}) {
        i->bind_texture(other, 0x28);
        // No texture is made for these devices, and the decoded pixels are kept for a later bind.
        EXPECT_EQ(i->texture_name(), 0u);
        EXPECT_NE(i->get_pixels(), nullptr);
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), int(mine));
        EXPECT_EQ(tex_parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
    }
    glDeleteTextures(1, &mine);
}

TEST_F(PngTexture, DroppedTextureIsMadeAgainAsItsFirstDecodeMadeIt)
{
    // Rows 255, 128, 64, 0 from the top, decoded in file order with VIEWING_GAMMA 1.5: screen gamma
    // 2.2 / 1.5 against the file gamma 1/2.2 gives 255 * (v/255)^1.5: 128 -> 90.69, 64 -> 32.06. The
    // image's own settings (gamma 2.0, orientation 1), which its upload sets, would give
    // 255 * (v/255)^2.0 bottom row first.
    const int v[4] = {255, 128, 64, 0};
    Bytes rows;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) rows.push_back(uint8_t(v[y]));
    Bytes want;
    // 90.69 rounds to 91 and 32.06 to 32.
    for (int corrected : {255, 91, 32, 0})
        for (int x = 0; x < 4; ++x)
            want.insert(want.end(), {uint8_t(corrected), uint8_t(corrected), uint8_t(corrected), 255});
    // Set before image() so the decode reads it.
    const ScopedViewingGammaC viewing("1.5");
    PNGImportC* i = image(rgb(4, 4, rows));
    // Gamma 2.0 is what the upload hands to the loader; the pixels already decoded keep the 1.5
    // correction.
    i->set_gamma(2.0);
    i->bind_texture(&device_, 0);
    const GLuint first = i->texture_name();
    EXPECT_EQ(read_level(0).rgba, want);

    const std::unique_ptr<DeviceListC> devices = make_device_list();
    // An OpenGL device in state 1; the list takes it over.
    NullGraphicsDeviceC* device = new NullGraphicsDeviceC(kOpenGLDeviceUid, 1);
    devices->add(device);
    // Reason 1, or a device whose state is not 2: nothing happens.
    i->initialize(1, devices.get(), nullptr);
    i->initialize(2, devices.get(), nullptr);
    EXPECT_EQ(i->texture_name(), first);
    device->set_state(2);
    i->initialize(1, devices.get(), nullptr);
    EXPECT_EQ(i->texture_name(), first);
    // Reason 2 with a device in state 2 deletes the texture and clears the name.
    i->initialize(2, devices.get(), nullptr);
    EXPECT_EQ(i->texture_name(), 0u);
    EXPECT_EQ(glIsTexture(first), GL_FALSE);
    // The rebind decodes the stored bytes again with the first decode's settings, not the loader's
    // current gamma 2.0 and orientation 1, so the result matches want.
    i->bind_texture(&device_, 0);
    ASSERT_NE(i->texture_name(), 0u);
    EXPECT_EQ(read_level(0).rgba, want);
    EXPECT_EQ(i->get_pixels(), nullptr);
    // The first upload's settings stay the loader's.
    EXPECT_EQ(png_loader_state().orientation, 1);
    // 2.2 / 2.0 = 1.1, set by the first upload and unchanged by the dropped texture's upload.
    EXPECT_DOUBLE_EQ(png_loader_state().screen_gamma, 1.1);
}

TEST_F(PngTexture, LoadingOrImportingAgainReplacesTheTexture)
{
    const Bytes stored = png_test::stored_part(png_test::encode_png(rgb(1, 1, {7, 8, 9})));
    Layout bytes;
    // The chunk body is the stored part's length as a 32-bit word followed by its bytes, inside a
    // kChunkBytes chunk of version 1.
    bytes.u32(uint32_t(stored.size()));
    bytes.data.insert(bytes.data.end(), stored.begin(), stored.end());
    const chunk_test::Bytes level = Layout().chunk(PNGImportC::kChunkBytes, 1, bytes).bytes();
    ScratchFileC file("png_texture_again");
    // The import reads a whole PNG file from disk, not the stored part.
    ASSERT_TRUE(png_test::write_file(file.path(), png_test::encode_png(rgb(1, 1, {7, 8, 9}))));
    struct CaseC {
        const char* what;
        std::function<bool(PNGImportC*)> again;
    };
    const CaseC cases[] = {
        {"load", [&](PNGImportC* i) { return chunk_ok(chunk_test::load_body(*i, level)); }},
#ifndef _WIN32
        // Under Wine the import shows its dialogs (png_module_tests answers them).
        {"import", [&](PNGImportC* i) { return i->load_file(file.path(), nullptr); }},
#endif
    };
    for (const CaseC& c : cases) {
        PNGImportC* i = image(rgb(1, 1, {1, 2, 3}));
        i->bind_texture(&device_, 0);
        const GLuint old = i->texture_name();
        ASSERT_EQ(read_level(0).rgba, rgba_of({{1, 2, 3, 255}})) << c.what;
        ASSERT_TRUE(c.again(i)) << c.what;
        // Loading or importing again deletes the old texture at once, before any new bind.
        EXPECT_EQ(glIsTexture(old), GL_FALSE) << c.what;
        i->bind_texture(&device_, 0);
        // The next bind uploads the new pixels under a fresh name and then releases them.
        EXPECT_NE(i->texture_name(), 0u) << c.what;
        EXPECT_EQ(read_level(0).rgba, rgba_of({{7, 8, 9, 255}})) << c.what;
        EXPECT_EQ(i->get_pixels(), nullptr) << c.what;
    }
}

TEST_F(PngTexture, UploadWhoseAllocationFailsKeepsThePixelsAndTheNextBindTriesAgain)
{
    if (!png_test::FailedAllocationsC::work()) GTEST_SKIP() << "malloc does not pass through the wrapper";
    // 4x2 RGB: the mipmap work block is 2 x 1 x components + 4 bytes, the alpha block 4 x 2 x 4.
    const PngSpecC spec = rgb(4, 2, Bytes(24, 200));
    struct CaseC {
        const char* what;
        int mipmap, transparency;
        size_t failing;
        int levels;
    };
    const CaseC cases[] = {
        {"box chain's work block", -1, -2, 10, 3},
        {"upper-left chain's work block", -2, -1, 10, 3},
        {"work block of the alpha chain", -1, 3, 12, 3},
        {"alpha block", 0, 3, 32, 1},
    };
    for (const CaseC& c : cases) {
        PNGImportC* i = image(spec, c.mipmap, c.transparency);
        {
            // Allocations of c.failing bytes fail only while this object lives; the block ends
            // before the retry.
            const png_test::FailedAllocationsC failing(c.failing);
            i->bind_texture(&device_, 0);
        }
        // The failed upload leaves no texture name and keeps the pixels so a later bind can try
        // again.
        EXPECT_EQ(i->texture_name(), 0u) << c.what;
        EXPECT_NE(i->get_pixels(), nullptr) << c.what;
        i->bind_texture(&device_, 0);
        ASSERT_NE(i->texture_name(), 0u) << c.what;
        EXPECT_EQ(i->get_pixels(), nullptr) << c.what;
        for (int level = 0; level < c.levels; ++level) {
            const LevelC l = read_level(level);
            // The chains give widths 4, 2, 1; mode 0 gives level 0 only.
            EXPECT_EQ(l.width, 4 >> level) << c.what << " level " << level;
            ASSERT_FALSE(l.rgba.empty()) << c.what << " level " << level;
            EXPECT_EQ(l.rgba[0], 200) << c.what << " level " << level;
        }
        EXPECT_EQ(read_level(c.levels).width, 0) << c.what;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(PngTexture, DroppedTextureWhoseDecodeFailsLeavesNoNameAndTheNextBindTriesAgain)
{
    if (!png_test::FailedAllocationsC::work()) GTEST_SKIP() << "malloc does not pass through the wrapper";
    // 4x4 RGB: the decode's pixel block is 4 rows of 12 bytes.
    PNGImportC* i = image(rgb(4, 4, Bytes(48, 200)));
    i->bind_texture(&device_, 0);
    ASSERT_NE(i->texture_name(), 0u);
    ASSERT_EQ(i->get_pixels(), nullptr);

    const std::unique_ptr<DeviceListC> devices = make_device_list();
    // A device already in state 2, so the first initialize drops the texture.
    NullGraphicsDeviceC* device = new NullGraphicsDeviceC(kOpenGLDeviceUid, 2);
    devices->add(device);
    i->initialize(2, devices.get(), nullptr);
    ASSERT_EQ(i->texture_name(), 0u);
    {
        // 48 bytes is the decode's pixel block, so the bind's fresh decode fails.
        const png_test::FailedAllocationsC failing(48);
        i->bind_texture(&device_, 0);
    }
    EXPECT_EQ(i->texture_name(), 0u);
    // A failed decode leaves nothing bound to GL_TEXTURE_2D.
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);

    i->bind_texture(&device_, 0);
    ASSERT_NE(i->texture_name(), 0u);
    const LevelC l = read_level(0);
    EXPECT_EQ(l.width, 4);
    Bytes want;
    // Sixteen opaque grey pixels: the retry decodes the stored bytes fully.
    for (int p = 0; p < 16; ++p) want.insert(want.end(), {200, 200, 200, 255});
    EXPECT_EQ(l.rgba, want);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(PngTexture, DecodeWithAContextAsksTheMaximumTextureSize)
{
    // Zero makes the decode ask the context for its limit.
    png_loader_state().max_texture_size = 0;
    image(rgb(300, 1, Bytes(900, 1)));
    EXPECT_EQ(png_loader_state().max_texture_size, integer(GL_MAX_TEXTURE_SIZE));
    EXPECT_GE(png_loader_state().max_texture_size, 1024);
    // 300 rounds up to the next power of two, 512, which the limit allows.
    EXPECT_EQ(images_.back()->get_texture_width(), 512);
}

// --- the paletted path, with a stand-in for the extension ---

struct ColorTableCallC {
    unsigned target, internal_format;
    int entries;
    unsigned format, type;
    Bytes palette;
};
// Calls in the order made; cleared in each paletted test's SetUp.
std::vector<ColorTableCallC> g_color_tables;
const char* g_extensions = "";
const char* g_version = "";

void stand_in_color_table(unsigned target, unsigned internal_format, int width, unsigned format,
                          unsigned type, const void* table)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(table);
    // Copies 3 * width bytes, taking the table as one RGB byte triple per entry.
    g_color_tables.push_back({target, internal_format, width, format, type, Bytes(bytes, bytes + 3 * width)});
}
// Any name other than GL_EXTENSIONS gets the version string.
const char* stand_in_string(unsigned name) { return name == GL_EXTENSIONS ? g_extensions : g_version; }
void* stand_in_proc(const char* name)
{
    // Only glColorTableEXT resolves; every other name gives null.
    return std::strcmp(name, "glColorTableEXT") == 0 ? reinterpret_cast<void*>(stand_in_color_table)
                                                     : nullptr;
}

class PngPalettedTexture : public PngTexture {
protected:
    void SetUp() override
    {
        PngTexture::SetUp();
        // -1 makes the next decode work out the support again.
        png_loader_state().paletted_support = -1;
        png_loader_state().gl.get_string = stand_in_string;
        png_loader_state().gl.get_proc_address = stand_in_proc;
        g_extensions = "GL_ARB_multitexture GL_EXT_paletted_texture";
        g_version = "4.5 (Compatibility Profile) Mesa";
        g_color_tables.clear();
    }
    PngSpecC palette_image(int entries)
    {
        PngSpecC s;
        s.width = 2;
        s.colour_type = 3;
        // Entry e is (e, 1, 2), so palette[3 * e] == e identifies each entry.
        for (int e = 0; e < entries; ++e) s.palette.insert(s.palette.end(), {uint8_t(e), 1, 2});
        // Pixel 0 uses index 1 and pixel 1 uses index 0.
        s.rows = {1, 0};
        return s;
    }
};

TEST_F(PngPalettedTexture, SupportNeedsTheWholeExtensionWordAndAWorkingDriver)
{
    struct CaseC {
        const char* extensions;
        const char* version;
        int support;
    };
    const CaseC cases[] = {
        {"GL_EXT_paletted_texture", "1.1", 1},
        {"GL_A GL_EXT_paletted_texture GL_B", "1.1", 1},
        {"GL_EXT_paletted_textures", "1.1", 0},
        {"GL_EXT_paletted_texture_x GL_B", "1.1", 0},
        {"GL_EXT_paletted_texture", "1.1.0 3Dfx Beta 2", 0},
        {nullptr, "1.1", 0},
    };
    for (const CaseC& c : cases) {
        // Each case clears the cached support, extension list and colour-table pointer so the
        // decode checks them again.
        png_loader_state().paletted_support = -1;
        png_loader_state().extensions = nullptr;
        png_loader_state().color_table = nullptr;
        g_extensions = c.extensions;
        g_version = c.version;
        // Decoding alone decides support; no bind is needed.
        image(palette_image(256));
        EXPECT_EQ(png_loader_state().paletted_support, c.support) << (c.extensions ? c.extensions : "null");
    }
}

TEST_F(PngPalettedTexture, IndicesAndPaletteGoThroughTheExtension)
{
    PNGImportC* i = image(palette_image(256), 0, -1);
    ASSERT_EQ(png_loader_state().paletted_support, 1);
    i->bind_texture(&device_, 0);
    ASSERT_EQ(g_color_tables.size(), 1u);
    const ColorTableCallC& call = g_color_tables[0];
    EXPECT_EQ(call.target, unsigned(GL_TEXTURE_2D));
    EXPECT_EQ(call.internal_format, 0x8051u);
    EXPECT_EQ(call.entries, 256);
    EXPECT_EQ(call.format, unsigned(GL_RGB));
    EXPECT_EQ(call.type, unsigned(GL_UNSIGNED_BYTE));
    // Entry 200 keeps its place, so the palette passes through unreordered.
    EXPECT_EQ(call.palette[3 * 200], 200);
    // Mesa refuses the colour-index image itself; the pixels are gone all the same.
    while (glGetError() != GL_NO_ERROR) {}
    EXPECT_EQ(i->get_pixels(), nullptr);
    // Any other mode expands the palette and uploads RGB.
    PNGImportC* expanded = image(palette_image(256), -1, -1);
    expanded->bind_texture(&device_, 0);
    // The expanded upload makes no colour-table call.
    EXPECT_EQ(g_color_tables.size(), 1u);
    // Index 1 expands to (1,1,2) and index 0 to (0,1,2).
    EXPECT_EQ(read_level(0).rgba, rgba_of({{1, 1, 2, 255}, {0, 1, 2, 255}}));
}

TEST_F(PngPalettedTexture, PaletteOfAnUnlistedSizeLeavesATextureWithoutImage)
{
    PNGImportC* i = image(palette_image(200), 0, -1);
    // Non-default alignments, checked after the bind to show this upload leaves both unchanged.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    i->bind_texture(&device_, 0x28);
    // A palette of 200 entries still gets a texture name but no colour-table call.
    EXPECT_NE(i->texture_name(), 0u);
    EXPECT_TRUE(g_color_tables.empty());
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 2);
    EXPECT_EQ(integer(GL_PACK_ALIGNMENT), 8);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Binds the name explicitly so the readback looks at this texture.
    glBindTexture(GL_TEXTURE_2D, i->texture_name());
    EXPECT_EQ(read_level(0).width, 0);
    // Without an uploaded image, the decoded pixels are kept.
    EXPECT_NE(i->get_pixels(), nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
