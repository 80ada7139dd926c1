// Reading documents: the top level, the composition, file patching, the load errors and their boxes,
// damaged files; and one frame's order of evaluation and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/builder/document_builder.h"
#include "host/chunk_memory_writer.h"
#include "host/document_writer.h"
#include "host/scratch_file.h"
#include "kit/contracts/device_list.h"
#include "kit/contracts/graphics_device.h"
#include "kit/effect.h"
#include "kit/importable.h"
#include "kit/time_base.h"
#include "kit/time_span.h"
#include "player/file_handle.h"
#include "player/file_handle_list.h"
#include "player/layer.h"
#include "player/message_box.h"
#include "player/player.h"
#include "player/scene.h"
#if defined(_WIN32)
#include "host/builder/dialog_autoaccept.h"
#endif
#include "player/tests/probe/probe_classes.h"
#include "plugins/blitfx/pixel_copy_desc.h"
#include "plugins/orv/module/orv_message_box.h"
#include "plugins/orv/module/scene_importer_desc.h"
#include "plugins/orv/module/scene_player_desc.h"
#include "plugins/png/png_import_desc.h"

namespace {

std::vector<std::string> g_boxes;

void record_box(const char* caption, const char* text)
{
    g_boxes.push_back(std::string(caption) + "|" + text);
}

// What new_layer builds: a layer with on/off keys at absolute times and probe effects named by their tags
// (given first to last), each with the same span.
struct ProbeLayerRecipe {
    int start;
    std::vector<int> keys;
    std::vector<std::string> effects;
    int effect_start = 0;
    std::vector<int> effect_keys = {0, 1 << 30};
};

EffectI* new_probe_effect(const std::string& tag, int start, const std::vector<int>& keys)
{
    EffectI* effect = static_cast<EffectI*>(g_probe_effect_desc.create());
    effect->set_name(tag.c_str());
    effect->get_time_span()->set_start(start);
    for (int key : keys) effect->get_time_span()->add_key(start + key);
    return effect;
}

LayerC* new_layer(const ProbeLayerRecipe& recipe)
{
    LayerC* layer = LayerC::create_new();
    layer->get_time_span()->set_start(recipe.start);
    for (int key : recipe.keys) layer->get_time_span()->add_key(recipe.start + key);
    // add_effect inserts at the front: add the last first so the list reads as given.
    for (auto it = recipe.effects.rbegin(); it != recipe.effects.rend(); ++it)
        layer->add_effect(new_probe_effect(*it, recipe.effect_start, recipe.effect_keys));
    return layer;
}

// Builds documents chunk by chunk in memory.
class DocumentBytes {
public:
    DocumentBytes() : document_(&writer_)
    {
        writer_.open(nullptr, kDocumentSignature, kDocumentSignatureLength);
    }

    DocumentBytes& file(const char* name)
    {
        ImportableI* file = static_cast<ImportableI*>(g_probe_importable_desc.create());
        file->load_file(name, nullptr);
        document_.write_importable(file);
        release_object(file);
        return *this;
    }
    DocumentBytes& scene(SceneC* scene)
    {
        document_.write_scene(scene);
        release_object(scene);
        return *this;
    }
    DocumentBytes& music(const char* name)
    {
        document_.write_music(name);
        return *this;
    }
    DocumentBytes& device(const ClassUidC& uid, const char* name)
    {
        document_.write_device(uid, name);
        return *this;
    }
    // A raw top-level chunk.
    DocumentBytes& chunk(uint32_t id, uint32_t version, std::vector<unsigned char> data)
    {
        writer_.begin_chunk(id, version);
        writer_.write(data.data(), static_cast<uint32_t>(data.size()));
        writer_.end_chunk();
        return *this;
    }
    std::vector<unsigned char> bytes()
    {
        writer_.close();
        return writer_.bytes();
    }

private:
    ChunkMemoryWriterC writer_;
    DocumentWriterC document_;
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxes.clear();
        probe_log().clear();
        g_probe_device_init_result = true;
        set_message_box_sink(record_box);
        player_.registry().register_internal(&g_probe_effect_desc);
        player_.registry().register_internal(&g_probe_importable_desc);
        player_.registry().register_internal(&g_probe_device_desc);
        player_.init_player(nullptr, false);
    }
    void TearDown() override { set_message_box_sink(nullptr); }

    int load(const std::vector<unsigned char>& bytes)
    {
        file_.write_bytes(bytes);
        return player_.load_document(file_.path());
    }

    ScratchFileC file_{"document_test"};
    PlayerC player_;
};

TEST_F(DocumentTest, NoSceneChunkPlaysTheDefaultSceneAndNoDeviceGetsTheDefaultOne)
{
    ASSERT_EQ(load(DocumentBytes().music("data/tune.ogg").bytes()), 0);
    SceneC* scene = player_.scene();
    EXPECT_EQ(scene->get_width(), 640);
    EXPECT_EQ(scene->get_height(), 480);
    EXPECT_EQ(scene->get_length(), 20480);
    EXPECT_EQ(scene->get_layer_count(), 0);
    EXPECT_EQ(player_.music_file_name(), "data/tune.ogg");
    // The default device class (0,10000) is not registered here: the box still shows, no device is made.
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Load Error|No default device dirver."});
    EXPECT_EQ(player_.device_list()->get_count(), 0);
}

TEST_F(DocumentTest, SettingsLayersAndEffectOrderComeBackAsSaved)
{
    SceneC* scene = SceneC::create_new();
    scene->set_settings("demo", 320, 200, 4096, 140, 4, 4, 2);
    scene->add_layer(new_layer({0, {0, 4096}, {"A", "B", "C"}}));
    scene->add_layer(new_layer({100, {0, 50}, {"D"}}));
    scene->add_marker(300, "first");
    scene->add_marker(100, "second");
    scene->add_marker(300, "third");
    ASSERT_EQ(load(DocumentBytes().scene(scene).device(kProbeDeviceUid, "Probe Device").bytes()), 0);

    SceneC* loaded = player_.scene();
    EXPECT_EQ(loaded->get_width(), 320);
    EXPECT_EQ(loaded->get_height(), 200);
    EXPECT_EQ(loaded->get_length(), 4096);
    EXPECT_EQ(loaded->get_bpm(), 140);
    ASSERT_EQ(loaded->get_layer_count(), 2);
    LayerC* first = loaded->get_layer(0);
    ASSERT_EQ(first->get_effect_count(), 3);
    EXPECT_STREQ(first->get_effect(0)->get_name(), "A");
    EXPECT_STREQ(first->get_effect(1)->get_name(), "B");
    EXPECT_STREQ(first->get_effect(2)->get_name(), "C");
    EXPECT_EQ(loaded->get_layer(1)->get_time_span()->get_start(), 100);
    // Two markers at one time: the later stays; then sorted by time.
    ASSERT_EQ(loaded->get_markers().size(), 2u);
    EXPECT_EQ(loaded->get_markers()[0].name, "second");
    EXPECT_EQ(loaded->get_markers()[1].name, "third");
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(player_.device_list()->get_count(), 1);
    // The time base every evaluation is handed stands from the load on, with the document's tempo.
    ASSERT_NE(player_.time_base(), nullptr);
    EXPECT_EQ(player_.time_base()->get_bpm(), 140);
    EXPECT_EQ(player_.time_base()->get_beat_factor(), 4);
    EXPECT_EQ(player_.time_base()->get_tick_divisor(), 2);
}

TEST_F(DocumentTest, FileReferencesArePatchedByTopLevelFileIndex)
{
    SceneC* scene = SceneC::create_new();
    LayerC* layer = LayerC::create_new();
    scene->add_layer(layer);
    // The probe effect stores the index of the file it was given; index 1 is "b.probe".
    PlayerFileHandleC handle;
    handle.set_file_index(1);
    EffectI* effect = new_probe_effect("E", 0, {0, 100});
    effect->set_default_file(&handle);
    layer->add_effect(effect);
    // A top-level 0x1000 chunk of version 1 is skipped and does not count as a file.
    const std::vector<unsigned char> bytes = DocumentBytes()
                                                 .file("a.probe")
                                                 .chunk(0x1000, 1, {1, 2, 3, 4})
                                                 .file("b.probe")
                                                 .scene(scene)
                                                 .device(kProbeDeviceUid, "Probe Device")
                                                 .bytes();
    ASSERT_EQ(load(bytes), 0);
    ASSERT_EQ(player_.file_list()->get_count(), 2);
    player_.initialize_all(kInitPlayback);
    EXPECT_EQ(probe_log(),
              (std::vector<std::string>{"init fx=E reason=1 file=b.probe", "init file=a.probe reason=1",
                                        "init file=b.probe reason=1"}));
}

struct LoadErrorCase {
    const char* label;
    std::vector<unsigned char> bytes;
    int code;
    std::vector<std::string> boxes;
};

std::vector<unsigned char> bytes_of(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST_F(DocumentTest, LoadErrorsShowTheirBoxAndFailTheLoad)
{
    const std::string failed = "Load Error|Loading file failed.\n\nFollowing error occured:\n";
    const LoadErrorCase cases[] = {
        {"wrong signature", bytes_of("QUORR|VELMORIZ and more"), 6, {"Load Error|File is in wrong format."}},
        {"short file", bytes_of("QUORR"), 6, {"Load Error|File is in wrong format."}},
        {"missing importable class",
         DocumentBytes()
             .chunk(0x1000, 0x10000, {0x34, 0x12, 0, 0, 0x78, 0x56, 0, 0, 3, 0, 'P', 'N', 'G'})
             .bytes(),
         5,
         {failed +
          "- Load File: Importable PNG (0x00001234, 0x00005678) cannot be created. Propably missing DLL.\n"}},
        {"missing device class",
         DocumentBytes().chunk(0x5000, 0x10000, {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 'X'}).bytes(),
         5,
         {failed + "- Device driver: Device driver X (0x00000001, 0x00000002) cannot be created. Propably "
                   "missing DLL.\n"}},
        {"device chunk naming an effect class",
         DocumentBytes().chunk(0x5000, 0x10000, {0x57, 0x7E, 0, 0, 1, 0, 0, 0, 1, 0, 'E'}).bytes(),
         5,
         {failed +
          "- Device driver: Device driver E (0x00007e57, 0x00000001) is not a device driver class.\n"}},
        {"importable chunk naming a device class",
         DocumentBytes().chunk(0x1000, 0x10000, {0x57, 0x7E, 0, 0, 3, 0, 0, 0, 1, 0, 'D'}).bytes(),
         5,
         {failed + "- Load File: Importable D (0x00007e57, 0x00000003) is not an importable class.\n"}},
        {"short read",
         DocumentBytes().chunk(0x4000, 0x10000, {40, 0, 'a'}).bytes(),
         5,
         {"Load Error|Loading file failed.\n\n"}},
    };
    for (const LoadErrorCase& c : cases) {
        g_boxes.clear();
        EXPECT_EQ(load(c.bytes), c.code) << c.label;
        EXPECT_EQ(g_boxes, c.boxes) << c.label;
    }
}

TEST_F(DocumentTest, MissingFileIsReportedAsUnreadable)
{
    EXPECT_NE(player_.load_document("no_such_folder/data01.dat"), 0);
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Load Error|Cannot open file for input."});
}

TEST_F(DocumentTest, EffectOfUnknownClassEndsItsLayerButTheDocumentLoads)
{
    // Layer 1: its effect chunk names (9,9); layer 2 is whole. Effects are stored last to first.
    SceneC* scene = SceneC::create_new();
    scene->add_layer(new_layer({0, {0, 10}, {"A"}}));
    scene->add_layer(new_layer({0, {0, 10}, {"B"}}));
    std::vector<unsigned char> bytes = DocumentBytes().scene(scene).device(kProbeDeviceUid, "D").bytes();
    // Rewrite the first effect's class id (0x7E57, 1) into (9, 9).
    const unsigned char probe_id[] = {0x57, 0x7E, 0, 0, 1, 0, 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(probe_id), std::end(probe_id));
    ASSERT_NE(at, bytes.end());
    at[0] = 9, at[1] = 0, at[4] = 9;
    ASSERT_EQ(load(bytes), 0);
    ASSERT_EQ(player_.scene()->get_layer_count(), 2);
    EXPECT_EQ(player_.scene()->get_layer(0)->get_effect_count(), 0);
    EXPECT_EQ(player_.scene()->get_layer(1)->get_effect_count(), 1);
    EXPECT_TRUE(g_boxes.empty());
}

bool scratch_is_writable(const ScratchFileC& file) { return file.write_bytes({1}); }

// The classes the sample demo's document names, with the probe device standing in for the driver.
void register_sample_classes(ClassRegistryC& registry)
{
    registry.register_internal(&g_probe_device_desc);
    registry.register_internal(&g_pixel_copy_desc);
    registry.register_internal(&g_scene_importer_desc);
    registry.register_internal(&g_scene_player_desc);
    registry.register_internal(&g_png_import_desc);
}

// The sample demo's document. The builder imports the scene and images named beside the description.
std::vector<unsigned char> sample_document(const ScratchFileC& file)
{
    std::ifstream in(VELMORIX_SAMPLE_DEMO);
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = std::filesystem::absolute(file.path()).string();
    ClassRegistryC registry;
    register_sample_classes(registry);
    DocumentBuilderC builder(&registry);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(VELMORIX_SAMPLE_DEMO).parent_path());
    EXPECT_TRUE(builder.build(with_probe_device(text.str()))) << builder.error();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(builder.write(written.c_str()));
    return file.read_bytes();
}

// Every cut of the sample document, and its bytes flipped, either loads or fails with the "Load
// Error" box; nothing crashes, hangs or reads out of bounds (the sanitizers watch). The document holds a
// scene of some 150 kB: natively, where the sanitizers slow each load, every 97th offset is cut, in
// memory-backed files; under Wine every 61st.
TEST_F(DocumentTest, CutOrFlippedSampleDocumentLoadsOrShowsTheLoadErrorBox)
{
#if defined(_WIN32)
    // Importing the sample's images shows their settings dialogs: answered with their defaults.
    start_dialog_autoaccept();
    const size_t cut_step = 61, flip_step = 61;
    ScratchFileC& scratch = file_;
#else
    const size_t cut_step = 97, flip_step = 89;
    ScratchFileC memory_file("document_test", "/dev/shm");
    ScratchFileC& scratch = scratch_is_writable(memory_file) ? memory_file : file_;
#endif
    const std::vector<unsigned char> whole = sample_document(scratch);
    ASSERT_GT(whole.size(), 1000u);
    // A cut scene can hold a billboard or stream without its attributes, whose warning box would wait
    // for a click under Wine.
    set_orv_message_box_sink([](const char*, const char*) {});
    struct SinkReset {
        ~SinkReset() { set_orv_message_box_sink(nullptr); }
    } sink_reset;
    auto load_bytes = [&](const std::vector<unsigned char>& bytes) {
        g_boxes.clear();
        PlayerC player;
        register_sample_classes(player.registry());
        player.init_player(nullptr, false);
        scratch.write_bytes(bytes);
        const int code = player.load_document(scratch.path());
        if (code != 0) {
            EXPECT_FALSE(g_boxes.empty());
            EXPECT_EQ(g_boxes.back().rfind("Load Error|", 0), 0u) << g_boxes.back();
        }
        return code;
    };
    ASSERT_EQ(load_bytes(whole), 0);
    int failed = 0;
    for (size_t cut = 0; cut < whole.size(); cut += cut_step)
        failed += load_bytes(std::vector<unsigned char>(whole.begin(), whole.begin() + cut)) != 0;
    EXPECT_GT(failed, 0);
    for (size_t at = 0; at < whole.size(); at += flip_step) {
        std::vector<unsigned char> bytes = whole;
        bytes[at] ^= at % 2 ? 0xFF : 0x01;
        load_bytes(bytes);
    }
}

TEST_F(DocumentTest, FrameDrawsLastLayerAndLastEffectFirstAtLocalTimes)
{
    SceneC* scene = SceneC::create_new();
    // Layer 0 starts at 1000, on for [1000, 3000); its effects start at 500 relative to it, on for
    // [500, 1500) of layer time: active for demo times [1500, 2500) at local time t - 1500.
    ProbeLayerRecipe early{1000, {0, 2000}, {"A", "B"}, 500, {0, 1000}};
    ProbeLayerRecipe late{0, {0, 20000}, {"C"}};
    scene->add_layer(new_layer(early));
    scene->add_layer(new_layer(late));
    ASSERT_EQ(load(DocumentBytes().scene(scene).device(kProbeDeviceUid, "D").bytes()), 0);
    GraphicsDeviceI* device = player_.device_list()->get_device(0);

    struct FrameCase {
        int t;
        std::vector<std::string> effect_lines;
    };
    const FrameCase cases[] = {
        {1499, {"eval fx=C t=1499", "render fx=C"}},
        {1500,
         {"eval fx=C t=1500", "render fx=C", "eval fx=B t=0", "render fx=B", "eval fx=A t=0", "render fx=A"}},
        {2499,
         {"eval fx=C t=2499", "render fx=C", "eval fx=B t=999", "render fx=B", "eval fx=A t=999",
          "render fx=A"}},
        {2500, {"eval fx=C t=2500", "render fx=C"}},
    };
    for (const FrameCase& c : cases) {
        probe_log().clear();
        player_.draw_frame(device, c.t);
        std::vector<std::string> expected = {"begin_frame", "begin_scene", "clear 15 0,0,0,0 1 0",
                                             "begin_effects"};
        expected.insert(expected.end(), c.effect_lines.begin(), c.effect_lines.end());
        expected.insert(expected.end(), {"end_effects", "end_scene", "end_frame"});
        EXPECT_EQ(probe_log(), expected) << "t=" << c.t;
    }
}

}  // namespace
