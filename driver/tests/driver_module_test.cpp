// The driver module as the player meets it: entry points, descriptor, device identity, load and init.
#include "driver/tests/driver_fixture.h"

#include <cstring>

#include "host/chunk_file_writer.h"
#include "host/scratch_file.h"
#include "player/chunk_reader.h"
#include "player/class_registry.h"
#include "tests/support/module_entry_points_win32.h"

// Index 0 must hand back the very descriptor pointer the fixture holds. Index 1 lies just past the
// single entry and -1 lies before it, and both must give null.
TEST_F(DriverTest, ExportsThePluginEntryPoints)
{
    const ModuleEntryPointsC exports = resolve_entry_points(module_, kPlainExportNames);
    // The test stops here if complete() is false, so none of the resolved functions below is
    // called.
    ASSERT_TRUE(exports.complete());
    EXPECT_EQ(exports.get_classdesc_count(), 1);
    EXPECT_EQ(exports.get_api_version(), 6);
    EXPECT_STREQ(exports.get_dll_name(), "opengl_driver.kvl - OpenGL Device Driver");
    EXPECT_EQ(exports.get_classdesc(0), desc_);
    EXPECT_EQ(exports.get_classdesc(1), nullptr);
    EXPECT_EQ(exports.get_classdesc(-1), nullptr);
}

TEST_F(DriverTest, DescriptorNamesTheDefaultDevice)
{
    // The created device is expected to carry this same class id, and the registry test looks it
    // up by it, so these checks change together.
    EXPECT_TRUE(desc_->get_class_uid() == ClassUidC(0, 10000));
    EXPECT_EQ(desc_->get_class_family().value, 0x3000001u);
    EXPECT_STREQ(desc_->get_name(), "OpenGL Device Driver");
    // Neither an effect (1) nor an importer (2).
    EXPECT_EQ(desc_->get_class_type(), 3);
    EXPECT_EQ(desc_->get_extension_count(), 0);
    // With no extensions, index 0 gives a null pointer.
    EXPECT_EQ(desc_->get_extension(0), nullptr);
    EXPECT_EQ(desc_->get_required_device_count(), 0);
    // Unlike the extension list, an empty required-device list still returns a non-null uid at
    // index 0, and that uid is null-valued. A caller must stop on the count or on is_null(), not
    // on a null pointer.
    ASSERT_NE(desc_->get_required_device_uid(0), nullptr);
    EXPECT_TRUE(desc_->get_required_device_uid(0)->is_null());
}

TEST_F(DriverTest, DeviceIdentityAndViewportInterface)
{
    GraphicsDeviceI* device = make_device();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->get_class_uid() == ClassUidC(0, 10000));
    EXPECT_EQ(device->get_class_family().value, 0x3000001u);
    // Of the three families asked, only 0x3000002 answers. The device's own family 0x3000001 is
    // not served through query_interface.
    EXPECT_NE(device->query_interface(ClassFamilyC(0x3000002)), nullptr);
    EXPECT_EQ(device->query_interface(ClassFamilyC(0x3000003)), nullptr);
    EXPECT_EQ(device->query_interface(ClassFamilyC(0x3000001)), nullptr);
    // Before init, a fresh device reports state 0 and has no window.
    EXPECT_EQ(device->get_state(), 0);
    EXPECT_EQ(device->get_window(), nullptr);
}

// The device keeps nothing of its own in the document, but it must read past whatever its chunk holds
// so the document's next chunk is read where it starts.
TEST_F(DriverTest, LoadSkipsTheDeviceChunksAndLeavesTheReaderAfterThem)
{
    ScratchFileC file("driver_load");
    {
        ChunkFileWriterC writer;
        ASSERT_EQ(writer.open(file.path(), "SIG", 3), 0);
        // The outer chunk 0x5000 nests 0x1000, which holds 7 bytes and its own child 0x1001 of 3
        // bytes, and an empty 0x2000. The sibling 0x6000 follows it with a 4-byte marker.
        writer.begin_chunk(0x5000, 1);
        writer.begin_chunk(0x1000, 1);
        const unsigned char junk[7] = {1, 2, 3, 4, 5, 6, 7};
        writer.write(junk, sizeof junk);
        writer.begin_chunk(0x1001, 2);
        writer.write(junk, 3);
        writer.end_chunk();
        writer.end_chunk();
        writer.begin_chunk(0x2000, 1);
        writer.end_chunk();
        writer.end_chunk();
        writer.begin_chunk(0x6000, 1);
        const uint32_t marker = 0x12345678;
        writer.write(&marker, 4);
        writer.end_chunk();
        ASSERT_EQ(writer.close(), 0);
    }
    GraphicsDeviceI* device = make_device();
    ASSERT_NE(device, nullptr);
    FileChunkReaderC reader(nullptr);
    ASSERT_EQ(reader.open(file.path(), "SIG", 3), 0);
    ASSERT_EQ(reader.open_chunk(), 0);
    ASSERT_EQ(reader.get_chunk_id(), 0x5000u);
    // load is entered with 0x5000 open and must consume its whole subtree, nested children
    // included. Otherwise the close_chunk and open_chunk below would not land on 0x6000.
    EXPECT_TRUE(chunk_ok(device->load(&reader)));
    EXPECT_EQ(reader.close_chunk(), 0);
    ASSERT_EQ(reader.open_chunk(), 0);
    EXPECT_EQ(reader.get_chunk_id(), 0x6000u);
    uint32_t marker = 0;
    // The marker comes back unchanged only if the reader sits exactly at the start of 0x6000's
    // body.
    EXPECT_EQ(reader.read(&marker, 4), 0);
    EXPECT_EQ(marker, 0x12345678u);
}

TEST_F(DriverTest, LoadOfAnEmptyDeviceChunkSucceeds)
{
    ScratchFileC file("driver_load_empty");
    {
        ChunkFileWriterC writer;
        ASSERT_EQ(writer.open(file.path(), "SIG", 3), 0);
        writer.begin_chunk(0x5000, 1);
        writer.end_chunk();
        ASSERT_EQ(writer.close(), 0);
    }
    GraphicsDeviceI* device = make_device();
    FileChunkReaderC reader(nullptr);
    ASSERT_EQ(reader.open(file.path(), "SIG", 3), 0);
    ASSERT_EQ(reader.open_chunk(), 0);
    // With no children to skip, load must still report success.
    EXPECT_TRUE(chunk_ok(device->load(&reader)));
}

struct BadInitCase {
    const char* what;
    int mode;
    int width;
    int height;
};

TEST_F(DriverTest, InitRefusesWhatItCannotShow)
{
    // Each case is wrong in one value only, so each refusal is owed to that value: the mode, a
    // zero width or a negative height.
    const BadInitCase cases[] = {
        {"mode 1", 1, kWidth, kHeight},
        {"mode 4", 4, kWidth, kHeight},
        {"zero width", kDeviceModeWindowed, 0, kHeight},
        {"negative height", kDeviceModeWindowed, kWidth, -5},
    };
    for (const BadInitCase& c : cases) {
        // A fresh device per case keeps one refusal from changing what the next case sees.
        GraphicsDeviceI* device = make_device();
        EXPECT_FALSE(
            device->init(GetModuleHandleA(nullptr), nullptr, 123, c.mode, c.width, c.height, 32, nullptr))
            << c.what;
        // A refused init leaves nothing half-built: the state stays 0 and no window is kept.
        EXPECT_EQ(device->get_state(), 0) << c.what;
        EXPECT_EQ(device->get_window(), nullptr) << c.what;
    }
}

TEST_F(DriverTest, WindowedInitGivesAReadyWindowOfTheClientSize)
{
    GraphicsDeviceI* device = make_device();
    ASSERT_TRUE(device->init(GetModuleHandleA(nullptr), nullptr, 123, kDeviceModeWindowed, kWidth, kHeight,
                             32, nullptr));
    EXPECT_EQ(device->get_state(), 1);
    HWND hwnd = static_cast<HWND>(device->get_window());
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    RECT client = {};
    GetClientRect(hwnd, &client);
    // The client area is compared, not the window rectangle, because the frame and title bar lie
    // outside the requested kWidth x kHeight.
    EXPECT_EQ(client.right - client.left, kWidth);
    EXPECT_EQ(client.bottom - client.top, kHeight);
    // A successful init leaves its GL context current on this thread.
    EXPECT_NE(wglGetCurrentContext(), nullptr);
    // A second init would leave the first window and context behind.
    EXPECT_FALSE(device->init(GetModuleHandleA(nullptr), nullptr, 123, kDeviceModeWindowed, kWidth, kHeight,
                              32, nullptr));
    // The refused second init keeps the first window and state 1.
    EXPECT_EQ(device->get_window(), hwnd);
    EXPECT_EQ(device->get_state(), 1);
}

TEST_F(DriverTest, ContextHasDoubleBufferDepthAndStencil)
{
    ASSERT_NE(bring_up(), nullptr);
    GLboolean doublebuffer = GL_FALSE;
    GLint depth_bits = 0, stencil_bits = 0;
    // These queries read the pixel format of the context bring_up made current.
    glGetBooleanv(GL_DOUBLEBUFFER, &doublebuffer);
    glGetIntegerv(GL_DEPTH_BITS, &depth_bits);
    glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
    EXPECT_TRUE(doublebuffer);
    EXPECT_GE(depth_bits, 16);
    EXPECT_GE(stencil_bits, 8);
}

TEST_F(DriverTest, ReleaseDestroysTheWindow)
{
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    HWND hwnd = static_cast<HWND>(device->get_window());
    // Releasing destroys the window and leaves no GL context current.
    release_device(device);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // The window class goes with the last window, so a new device after a reload can register it again.
    GraphicsDeviceI* again = bring_up();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(IsWindow(static_cast<HWND>(again->get_window())));
}

// The player's road: the registry loads the data folder and creates the default device by class id.
TEST_F(DriverTest, RegistryFindsAndCreatesTheDefaultDevice)
{
    std::string folder = driver_module_path();
    // Erasing from the last backslash keeps only the folder, so a path like
    // C:\run\data\opengl_driver.kvl becomes C:\run\data.
    folder.erase(folder.find_last_of('\\'));
    ClassRegistryC registry;
    registry.load_plugins(folder.c_str());
    PluginClass::ClassDescC* found = registry.find_class(ClassUidC(0, 10000));
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->get_name(), "OpenGL Device Driver");
    RootObjectI* object = registry.create_object(ClassUidC(0, 10000));
    ASSERT_NE(object, nullptr);
    // The object the registry created is used through the device interface.
    auto* device = static_cast<GraphicsDeviceI*>(object);
    EXPECT_EQ(device->get_class_family().value, 0x3000001u);
    EXPECT_TRUE(device->init(GetModuleHandleA(nullptr), nullptr, 123, kDeviceModeWindowed, kWidth, kHeight,
                             32, nullptr));
    EXPECT_EQ(device->get_state(), 1);
    // The device is released through its own release().
    device->release();
}
