// Running the statements of a demo description and writing the document.
#include "host/builder/document_builder.h"

#include <cstdio>
#include <cstdlib>

#include "host/builder_import_host.h"
#include "host/chunk_file_writer.h"
#include "host/document_writer.h"
#include "kit/contracts/file_handle.h"
#include "kit/effect.h"
#include "kit/file_param.h"
#include "kit/gizmo.h"
#include "kit/importable.h"
#include "kit/int_param.h"
#include "kit/parameter.h"
#include "kit/text_param.h"
#include "kit/time_span.h"
#include "player/class_registry.h"
#include "player/file_handle_list.h"
#include "player/layer.h"
#include "player/scene.h"

namespace {

// Parses the whole text with base 0, so "0x10" gives 16 and "010" gives 8. Any trailing character,
// as in "12ms", leaves end on it and fails. The empty check is needed because strtol on "" reports
// no trailing text.
bool to_int(const std::string& text, int* out)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end) return false;
    *out = static_cast<int>(value);
    return true;
}

// Succeeds only when the whole word is a number. The value is stored even on failure, and callers
// that fall back to labels overwrite it.
bool to_float(const std::string& text, float* out)
{
    char* end = nullptr;
    *out = std::strtof(text.c_str(), &end);
    return !text.empty() && !*end;
}

// Linear search in registry order; the first class whose name and family both match wins, and
// classes without a name are skipped.
PluginClass::ClassDescC* class_by_name(ClassRegistryC* registry, const std::string& name, uint32_t family)
{
    for (int i = 0; i < registry->get_count(); ++i) {
        PluginClass::ClassDescC* descriptor = registry->get_class(i);
        const char* class_name = descriptor->get_name();
        if (class_name && name == class_name && descriptor->get_class_family().value == family)
            return descriptor;
    }
    return nullptr;
}

// Channel count of each numeric parameter type.
int channels_of(int type)
{
    // Any other type gives 0, so set_param rejects it with "takes 0 value(s)", since at least one
    // value is always present there.
    switch (type) {
    case kParamInt:
    case kParamFloat:
        return 1;
    case kParamVec2:
        return 2;
    case kParamVec3:
        return 3;
    case kParamColor:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

// The builder creates its own empty scene and file list and releases them in the destructor.
DocumentBuilderC::DocumentBuilderC(ClassRegistryC* registry)
    : registry_(registry), scene_(SceneC::create_new()), files_(FileHandleListC::create_new())
{}

DocumentBuilderC::~DocumentBuilderC()
{
    // Only effects not yet handed to a layer are still pending, e.g. after build stopped at a
    // failing statement before flush_effects.
    for (EffectI* effect : pending_effects_) release_object(effect);
    release_object(scene_);
    release_object(files_);
}

bool DocumentBuilderC::fail(const DemoStatementC& s, const std::string& text)
{
    error_ = "line " + std::to_string(s.line) + " (" + s.keyword + "): " + text;
    return false;
}

bool DocumentBuilderC::build(const std::string& description)
{
    std::vector<DemoStatementC> statements;
    // Parsing stops at the first unclosed quote, and running stops at the first failing statement,
    // whose message is left in error_.
    if (!parse_demo_text(description, &statements, &error_)) return false;
    for (const DemoStatementC& s : statements) {
        if (!run(s)) return false;
    }
    // The last layer's effects are only added here, because flush_effects otherwise runs only when
    // the next layer line starts.
    flush_effects();
    return true;
}

FileHandleC* DocumentBuilderC::file_by_ref(const std::string& ref)
{
    // "@tex" looks up the id "tex"; a bare "@" or a word without '@' gives null, as does an
    // unknown id.
    if (ref.size() < 2 || ref[0] != '@') return nullptr;
    auto it = file_ids_.find(ref.substr(1));
    return it == file_ids_.end() ? nullptr : it->second;
}

bool DocumentBuilderC::set_span(const DemoStatementC& s, TimeSpanC* span)
{
    if (s.args.empty()) return fail(s, "expects a start and key times");
    std::vector<int> times(s.args.size());
    for (size_t i = 0; i < s.args.size(); ++i)
        if (!to_int(s.args[i], &times[i])) return fail(s, "'" + s.args[i] + "' is not a whole number");
    // The first number is the absolute start and the others are offsets from it: "span 100 0 50"
    // gives start 100 and keys at 100 and 150.
    span->set_start(times[0]);
    for (size_t i = 1; i < times.size(); ++i) span->add_key(times[0] + times[i]);
    return true;
}

bool DocumentBuilderC::set_param(const DemoStatementC& s, bool keyed)
{
    if (!effect_) return fail(s, "no effect to set a parameter of");
    // Arguments are group, parameter, the time for key, then the values, so the values start at
    // index 2 for set and 3 for key. Example: "key fx size 40 1.5" gives time 40 and value 1.5;
    // set always uses time 0.
    const size_t values_at = keyed ? 3 : 2;
    if (s.args.size() <= values_at)
        return fail(s,
                    "expects a group, a parameter" + std::string(keyed ? ", a time" : "") + " and a value");
    int time = 0;
    if (keyed && !to_int(s.args[2], &time)) return fail(s, "'" + s.args[2] + "' is not a time");

    GizmoI* group = nullptr;
    // The first group and then the first parameter whose name equals the argument are taken.
    for (int i = 0; i < effect_->get_gizmo_count() && !group; ++i) {
        GizmoI* g = effect_->get_gizmo(i);
        if (g && s.args[0] == g->get_name()) group = g;
    }
    if (!group) return fail(s, "the effect has no group \"" + s.args[0] + "\"");
    ParameterI* param = nullptr;
    for (int i = 0; i < group->get_param_count() && !param; ++i) {
        ParameterI* p = group->get_param(i);
        if (p && s.args[1] == p->get_name()) param = p;
    }
    if (!param) return fail(s, "the group \"" + s.args[0] + "\" has no parameter \"" + s.args[1] + "\"");

    const std::vector<std::string> values(s.args.begin() + values_at, s.args.end());
    const int type = param->get_type();
    // Text and file parameters use only the first value and return before the keyed flag is set.
    if (type == kParamText) {
        static_cast<TextParamC*>(param)->set_text(time, values[0].c_str());
        return true;
    }
    if (type == kParamFile) {
        FileHandleC* file = file_by_ref(values[0]);
        // A file parameter needs an "@id" given earlier by a file line.
        if (!file) return fail(s, "'" + values[0] + "' names no file (write @id of a file line)");
        static_cast<FileParamC*>(param)->set_file(file);
        return true;
    }
    const int channels = channels_of(type);
    // The count must match the type exactly: a color takes four values, as in "set fx tint 1 0.5 0
    // 1", and an int or float takes one.
    if (static_cast<int>(values.size()) != channels)
        return fail(s, "\"" + s.args[1] + "\" takes " + std::to_string(channels) + " value(s)");
    // Sized for the widest type, a color's four channels.
    float floats[4] = {};
    for (int c = 0; c < channels; ++c) {
        if (to_float(values[c], &floats[c])) continue;
        // An integer parameter may be given by one of its label texts.
        bool found = false;
        if (type == kParamInt) {
            IntParamC* ints = static_cast<IntParamC*>(param);
            for (int l = 0; l < ints->get_label_count() && !found; ++l) {
                if (values[c] == ints->get_label_text(l)) {
                    floats[c] = static_cast<float>(ints->get_label_value(l));
                    found = true;
                }
            }
        }
        // A word that is neither a number nor a label of an integer parameter fails.
        if (!found) return fail(s, "'" + values[c] + "' is not a value of \"" + s.args[1] + "\"");
    }
    // The keyed flag is added before the value, so the value at that time is stored with the
    // parameter already keyed.
    if (keyed) param->add_flags(kParamFlagKeyed);
    param->set_value_floats(time, floats);
    return true;
}

bool DocumentBuilderC::run(const DemoStatementC& s)
{
    // Statements act on the builder's current state: layer and effect lines set layer_ and
    // effect_, and span, set, key and default-file then apply to them.
    const std::vector<std::string>& a = s.args;
    if (s.keyword == "scene") {
        // scene "name" width W height H length L bpm B beat F middle M divisor D: any subset, in any order.
        if (a.empty()) return fail(s, "expects a name");
        // Every field starts from the scene's current value, so a later scene line changes only
        // the fields it names.
        int w = scene_->get_width(), h = scene_->get_height(), length = scene_->get_length();
        int bpm = scene_->get_bpm(), beat = scene_->get_beat_factor(), middle = scene_->get_middle_factor(),
            divisor = scene_->get_tick_divisor();
        // Each key points at one of the locals above, so to_int writes straight into the field
        // named.
        const std::map<std::string, int*> fields = {
            {"width", &w},   {"height", &h},      {"length", &length},  {"bpm", &bpm},
            {"beat", &beat}, {"middle", &middle}, {"divisor", &divisor}};
        // Pairs start after the name: "scene intro width 640 height 480" sets w to 640 and h to
        // 480. An unknown key, or a key with no number after it, fails.
        for (size_t i = 1; i < a.size(); i += 2) {
            auto field = fields.find(a[i]);
            if (field == fields.end() || i + 1 >= a.size() || !to_int(a[i + 1], field->second))
                return fail(
                    s, "'" + a[i] +
                           "' needs one of width, height, length, bpm, beat, middle, divisor and a number");
        }
        scene_->set_settings(a[0].c_str(), w, h, length, bpm, beat, middle, divisor);
        return true;
    }
    if (s.keyword == "music") {
        if (a.size() != 1) return fail(s, "expects the music file name");
        // A later music line replaces the earlier one.
        music_ = a[0];
        return true;
    }
    if (s.keyword == "marker") {
        int time;
        if (a.size() != 2 || !to_int(a[0], &time)) return fail(s, "expects a time and a name");
        scene_->add_marker(time, a[1].c_str());
        return true;
    }
    if (s.keyword == "file") {
        if (a.size() != 2) return fail(s, "expects an id and a path");
        if (file_ids_.count(a[0])) return fail(s, "the id '" + a[0] + "' is taken");
        // Each file line uses a new import host over the shared file list. An importer's own
        // requests are resolved relative to the file it is loading, and a path already imported
        // returns the existing handle.
        BuilderImportHostC host(registry_, files_);
        FileHandleC* handle = host.request_file(a[1].c_str(), ClassFamilyC(kFamilyNone), ClassUidC());
        if (!handle) return fail(s, host.last_error());
        // Two ids given the same path map to the same handle.
        file_ids_[a[0]] = handle;
        // The importer's own one-line summary, so a run shows what every file became.
        ImportableI* importable = handle->get_importable();
        const char* info = importable ? importable->get_info() : nullptr;
        std::printf("imported @%s \"%s\": %s\n", a[0].c_str(), a[1].c_str(), info ? info : "");
        return true;
    }
    if (s.keyword == "device") {
        if (a.size() != 1) return fail(s, "expects a device class name");
        PluginClass::ClassDescC* descriptor = class_by_name(registry_, a[0], kFamilyGraphicsDevice);
        if (!descriptor) return fail(s, "no device class \"" + a[0] + "\"");
        // Devices are kept in order and written in that order by write.
        devices_.push_back({descriptor->get_class_uid(), a[0]});
        return true;
    }
    if (s.keyword == "layer") {
        if (a.size() != 1) return fail(s, "expects a layer name");
        // The previous layer's effects must be added before layer_ changes, or they would go to
        // the new layer. Clearing effect_ makes span apply to the layer until an effect line
        // follows.
        flush_effects();
        layer_ = LayerC::create_new();
        layer_->set_name(a[0].c_str());
        scene_->add_layer(layer_);
        effect_ = nullptr;
        return true;
    }
    if (s.keyword == "effect") {
        if (!layer_) return fail(s, "an effect needs a layer line before it");
        if (a.empty() || a.size() > 2)
            return fail(s, "expects an effect class name and an optional effect name");
        PluginClass::ClassDescC* descriptor = class_by_name(registry_, a[0], kFamilyEffect);
        if (!descriptor) return fail(s, "no effect class \"" + a[0] + "\"");
        // The new effect becomes the target of later set, key, span and default-file lines. It
        // only reaches the layer at the next flush_effects.
        effect_ = static_cast<EffectI*>(descriptor->create());
        if (!effect_) return fail(s, "the class \"" + a[0] + "\" made no object");
        if (a.size() == 2) effect_->set_name(a[1].c_str());
        pending_effects_.push_back(effect_);
        return true;
    }
    if (s.keyword == "span") {
        // Right after a layer line effect_ is null, so span sets the layer's span; after an effect
        // line it sets that effect's span.
        if (effect_) return set_span(s, effect_->get_time_span());
        if (layer_) return set_span(s, layer_->get_time_span());
        return fail(s, "a span belongs to a layer or an effect");
    }
    if (s.keyword == "set") return set_param(s, false);
    if (s.keyword == "key") return set_param(s, true);
    if (s.keyword == "default-file") {
        if (!effect_ || a.size() != 1 || !file_by_ref(a[0]))
            return fail(s, "expects @id of a file, inside an effect");
        effect_->set_default_file(file_by_ref(a[0]));
        return true;
    }
    return fail(s, "unknown statement");
}

// A layer inserts each effect at the front of its list: add them last first so the list keeps the
// description's order.
void DocumentBuilderC::flush_effects()
{
    // Example: pending A, B, C are added as C, B, A; because each goes to the front, the layer
    // ends with A, B, C. Effects can only be pending after a layer line, so layer_ is set whenever
    // the loop runs.
    for (auto it = pending_effects_.rbegin(); it != pending_effects_.rend(); ++it) layer_->add_effect(*it);
    pending_effects_.clear();
}

bool DocumentBuilderC::write(const char* path)
{
    // The chunk order is fixed: one importable chunk per file in file-list order, the scene, music
    // only when a music line was given, then the devices in order.
    ChunkFileWriterC writer;
    if (writer.open(path, kDocumentSignature, kDocumentSignatureLength) != 0) {
        error_ = std::string("cannot write ") + path;
        return false;
    }
    DocumentWriterC document(&writer);
    // Per-chunk results are not checked here; a failed write is sticky in the writer and reported
    // by close.
    for (int i = 0; i < files_->get_count(); ++i)
        document.write_importable(files_->get_handle(i)->get_importable());
    document.write_scene(scene_);
    if (!music_.empty()) document.write_music(music_.c_str());
    for (const Device& device : devices_) document.write_device(device.uid, device.name.c_str());
    // close ends any chunk still open and returns the first failure since open.
    if (writer.close() != 0) {
        error_ = std::string("writing ") + path + " failed";
        return false;
    }
    return true;
}
