// The player object's platform-free part: reading the document, initialising, drawing one frame.
#include "player/player.h"

#include <string>
#include <vector>

#include "kit/chunk_loop.h"
#include "kit/contracts/file_handle.h"
#include "kit/contracts/graphics_device.h"
#include "kit/effect.h"
#include "kit/importable.h"
#include "kit/tick_math.h"
#include "kit/time_base.h"
#include "kit/time_span.h"
#include "player/chunk_reader.h"
#include "player/created_object.h"
#include "player/device_list.h"
#include "player/file_handle_list.h"
#include "player/layer.h"
#include "player/message_box.h"
#include "player/scene.h"

PlayerC::PlayerC() = default;

PlayerC::~PlayerC() { shut_down(); }

void PlayerC::release_document()
{
    // Effects refer to the file handles and importables without owning them, so they go first: no
    // effect is left naming a released importable, not even while it is released itself.
    release_object(scene_);
    // Nulling both makes a second call harmless; load_document and shut_down both call this.
    scene_ = nullptr;
    release_object(file_list_);
    file_list_ = nullptr;
}

void PlayerC::shut_down()
{
    // The devices keep the playback host and may call it until they are released: it must not name
    // what goes below.
    playback_host_.set_scene(nullptr);
    playback_host_.set_file_list(nullptr);
    playback_host_.set_device_list(nullptr);
    // The document before the devices: effects and importables may give back what they made on them.
    release_document();
    // The device list is deleted directly, not through release_object.
    delete device_list_;
    device_list_ = nullptr;
    delete time_base_;
    time_base_ = nullptr;
    // The class registry, a member, is destroyed after this with the player object: it frees the modules
    // whose code every object above ran.
}

bool PlayerC::init_player(void* instance, bool fullscreen)
{
    fullscreen_ = fullscreen;
    instance_ = instance;
    // Must run before load_document, because read_device and read_document add devices to this
    // list.
    device_list_ = new PlayerDeviceListC();
    return true;
}

int PlayerC::load_document(const char* path)
{
    // A new load replaces the previous document and time base but keeps the device list, so
    // devices from earlier loads stay in it.
    release_document();
    delete time_base_;
    time_base_ = nullptr;
    scene_ = SceneC::create_new();
    file_list_ = FileHandleListC::create_new();

    FileChunkReaderC reader(&registry_);
    const int opened = reader.open(path, kDocumentSignature, kDocumentSignatureLength);
    // The document is read only when opening succeeded; otherwise the result is the open code.
    const int result = opened == kChunkOk ? read_document(&reader) : opened;
    // The document's time base, which every evaluation is handed, stands from here on.
    time_base_ = new TimeBaseC(scene_->get_bpm(), scene_->get_beat_factor(), scene_->get_tick_divisor());
    if (opened != kChunkOk) {
        show_message_box(
            "Load Error",
            opened == kChunkBadSignature ? "File is in wrong format." : "Cannot open file for input.", true);
        return opened;
    }
    // Any result chunk_ok accepts is reported as kChunkOk. Errors the reader collected are then
    // not shown.
    if (chunk_ok(result)) return kChunkOk;

    std::string text = "Loading file failed.\n\n";
    // The texts come from add_error calls made during the read, such as class-creation failures.
    if (reader.get_error_count() > 0) {
        text += "Following error occured:\n";
        for (int i = 0; i < reader.get_error_count(); ++i)
            text += std::string(reader.get_error_text(i)) + "\n";
    }
    show_message_box("Load Error", text.c_str(), true);
    return result;
}

int PlayerC::read_importable(ChunkReaderC* reader, std::vector<FileHandleC*>* by_index)
{
    ClassUidC uid;
    char name[ChunkReaderC::kMaxString + 1];
    reader->read(&uid.a, 4);
    reader->read(&uid.b, 4);
    // An unreadable name returns the reader's state before anything is pushed to by_index.
    if (reader->read_string(name) != kChunkOk) return reader->get_state();
    CreateResult created;
    ImportableI* importable =
        create_of_family<ImportableI>(reader, uid, {kFamilyImportable, kFamilyImageImportable}, &created);
    if (!importable) {
        const char* why = created == CreateResult::kWrongFamily ? " is not an importable class."
                                                                : " cannot be created. Propably missing DLL.";
        reader->add_error(
            (std::string("- Load File: Importable ") + name + format_class_ids(uid) + why).c_str());
        // The null keeps by_index in document order, so a patch pointing at this importable is
        // reported rather than filled.
        by_index->push_back(nullptr);
        return kChunkReadError;
    }
    const int result = importable->load(reader);
    // The position in by_index is the file index that patches refer to.
    by_index->push_back(file_list_->add_file(importable));
    return result;
}

int PlayerC::read_device(ChunkReaderC* reader)
{
    ClassUidC uid;
    char name[ChunkReaderC::kMaxString + 1];
    reader->read(&uid.a, 4);
    reader->read(&uid.b, 4);
    if (reader->read_string(name) != kChunkOk) return reader->get_state();
    CreateResult created;
    GraphicsDeviceI* device =
        create_of_family<GraphicsDeviceI>(reader, uid, {kFamilyGraphicsDevice}, &created);
    if (!device) {
        const char* why = created == CreateResult::kWrongFamily ? " is not a device driver class."
                                                                : " cannot be created. Propably missing DLL.";
        reader->add_error(
            (std::string("- Device driver: Device driver ") + name + format_class_ids(uid) + why).c_str());
        return kChunkReadError;
    }
    const int result = device->load(reader);
    // The device is added even if its own load reports an error.
    device_list_->add(device);
    return result;
}

int PlayerC::read_document(ChunkReaderC* reader)
{
    device_name_ = "OpenGL Device Driver";
    device_uid_ = kOpenGLDeviceUid;

    std::vector<FileHandleC*> by_index;
    const int code = load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        // A top-level chunk of another version is skipped without error.
        if (version != kDocumentChunkVersion) return kChunkOk;
        switch (id) {
        case kDocumentChunkImportable:
            return read_importable(reader, &by_index);
        case kDocumentChunkScene:
            return scene_->load_ex(reader, false);
        case kDocumentChunkMusic: {
            char name[ChunkReaderC::kMaxString + 1];
            const int result = reader->read_string(name);
            if (result == kChunkOk) music_file_name_ = name;
            return result;
        }
        case kDocumentChunkDevice:
            return read_device(reader);
        default:
            return kChunkOk;
        }
    });
    // Patching and the default device run only after a clean top level.
    if (code != kChunkOk) return code;

    // Each slot receives the handle at its file index. An index out of range, e.g. 2 when two
    // importables were read, or a null entry only adds an error.
    for (int i = 0; i < reader->get_patch_count(); ++i) {
        const int index = reader->get_patch_file_index(i);
        if (index >= 0 && index < static_cast<int>(by_index.size()) && by_index[index])
            *reader->get_patch_slot(i) = by_index[index];
        else
            reader->add_error("Load Doc: FileHandle patching failed.");
    }

    // With no graphics device loaded, the OpenGL default is created. The box appears whether or
    // not that creation succeeds.
    if (!device_list_->find_by_family(ClassFamilyC(kFamilyGraphicsDevice))) {
        RootObjectI* object;
        create_checked(&registry_, kOpenGLDeviceUid, {kFamilyGraphicsDevice}, &object);
        show_message_box("Load Error", "No default device dirver.", true);
        if (object)
            device_list_->add(static_cast<GraphicsDeviceI*>(object));
        else
            reader->add_error("Load Doc: Could not initialise graphics device.");
    }
    // Errors added after the loop do not change this result, so load_document still reports
    // success for them.
    return kChunkOk;
}

void PlayerC::initialize_all(int reason)
{
    if (scene_ && file_list_ && device_list_)
        initialize_composition(scene_, file_list_, device_list_, reason);
}

void PlayerC::draw_frame(GraphicsDeviceI* device, int t)
{
    device->begin_frame();
    device->begin_scene();
    device->clear(kFrameClearBuffers, &kFrameClearColor, kFrameClearDepth, kFrameClearStencil);
    device->begin_effects();
    // Layers and their effects are drawn last to first. A layer is tested at t, an effect at t
    // minus its layer's start, and the effect is evaluated at that time minus its own start. For t
    // 5000, layer start 1000 and effect start 500, it is tested at 4000 and evaluated at 3500.
    for (int i = scene_->get_layer_count() - 1; i >= 0; --i) {
        LayerC* layer = scene_->get_layer(i);
        if (!layer || !layer->get_time_span()->is_active_at(t)) continue;
        const int layer_start = layer->get_time_span()->get_start();
        for (int j = layer->get_effect_count() - 1; j >= 0; --j) {
            EffectI* effect = layer->get_effect(j);
            if (!effect) continue;
            const int r = wrap_sub(t, layer_start);
            TimeSpanC* span = effect->get_time_span();
            if (!span->is_active_at(r)) continue;
            // Uses the time base made by load_document, so load_document must run before any frame
            // is drawn.
            effect->eval_state(wrap_sub(r, span->get_start()), time_base_);
            effect->render(device_list_);
        }
    }
    device->end_effects();
    device->end_scene();
    device->end_frame();
}
