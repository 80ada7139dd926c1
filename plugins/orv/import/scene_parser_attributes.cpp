// The scene parser's custom attributes (typed, optionally animated kit parameters of a node, their tracks
// keyed in document ticks through the module time base) and the pass that keeps custom-attribute groups
// across a re-import.
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <strings.h>

#include "kit/anim_track.h"
#include "kit/color_param.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/tick_math.h"
#include "kit/track_key.h"
#include "plugins/orv/module/orv_message_box.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/import/scene_parser.h"
#include "plugins/orv/import/scene_parser_objects.h"

namespace {

enum AttributeType {
    kTypeFloat = 0,
    kTypeInt = 1,
    kTypeBool = 2,
    kTypeColor = 3,
    kTypeNode = 4,
    kTypeTexmap = 5
};

// The type names of "*CA_TYPE", compared without regard to case; the type is the position.
constexpr const char* kAttributeTypes[] = {"TYPE_FLOAT", "TYPE_INT",   "TYPE_BOOL",
                                           "TYPE_COLOR", "TYPE_INODE", "TYPE_TEXMAP"};
static_assert(sizeof(kAttributeTypes) / sizeof(kAttributeTypes[0]) == kTypeTexmap + 1, "one name per type");

// The track kinds asked of AnimTrackC::create_new: kTrackFloat for the float-key tracks and
// kTrackColor for the color-key tracks.
constexpr int kTrackFloat = 2;
constexpr int kTrackColor = 5;
// A parameter label keeps at most this many characters of the attribute's name; make_parameter
// cuts any longer name.
constexpr size_t kMaxAttributeName = 99;

const char kWarningCaption[] = "Varovani";
const char kWarningText[] =
    "Aby mohly byt spravne nacteny Custom Attributes, musis mit ve scene alespon jeden ORV_PLAYER.\n"
    "Pokud jsi zmenil standardni nastaveni casovani (demo properties), tak muzou byt Custom Attributes blbe "
    "naklicovane.";

// What one "*CA_NAME" entry has gathered by its closing line.
struct AttributeC {
    std::string name;
    int type = kTypeFloat;
    float value = 0.0f;
    // Alpha is 1 from the start, and a "*CA_COLOR_VALUE" line sets it to 1 again, so only red,
    // green and blue ever come from the file.
    RgbaC color{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::string> value_names;
    std::string node_name;
    std::string bitmap;
    FileHandleC* file = nullptr;
    // Owned by the attribute until it is moved into the parameter; a track that is never moved is
    // released when the attribute goes out of scope.
    AnimTrackC* track = nullptr;

    ~AttributeC() { release_object(track); }

    // The kit parameter of the type, or null for a node reference.
    ParameterI* make_parameter() const
    {
        // For example, a 150-character name gives a 99-character label, and a shorter name is used
        // whole.
        const std::string cut = name.substr(0, kMaxAttributeName);
        const char* label = cut.c_str();
        switch (type) {
        case kTypeInt:
            // With value names, the labels are set at indices 0 to n-1 in the order the names were
            // read, so the names "off","on" label 0 and 1.
            if (!value_names.empty()) {
                IntParamC* p = IntParamC::create_new(nullptr, label, truncate_to_int(value), 0, 2, true, 0,
                                                     int(value_names.size()) - 1, 1);
                for (size_t i = 0; i < value_names.size(); ++i) p->set_label(int(i), value_names[i].c_str());
                return p;
            }
            return IntParamC::create_new(nullptr, label, truncate_to_int(value), 0, 1, true, 0, 0, 1);
        case kTypeBool: {
            IntParamC* p = IntParamC::create_new(nullptr, label, truncate_to_int(value), 0, 2, true, 0, 1, 1);
            p->set_label(0, "false");
            p->set_label(1, "true");
            return p;
        }
        case kTypeColor:
            return ColorParamC::create_new(nullptr, label, color, 0, 0x10, true);
        // A node reference yields no parameter, so parse_custom_attributes drops the attribute and
        // its track together.
        case kTypeNode:
            return nullptr;
        case kTypeTexmap: {
            FileParamC* p = FileParamC::create_new(nullptr, label, ClassFamilyC(kFamilyImageImportable),
                                                   kNullClassUid, 0, 8);
            p->set_file(file);
            return p;
        }
        default:
            return FloatParamC::create_new(nullptr, label, value, 0, 1, true, 0.0f, 0.0f, 0.01f);
        }
    }
};

}  // namespace

// For example, with ticks_per_frame 160 and first_frame 10, key time 4800 gives (4800 - 1600) /
// 160 = 20. The division truncates toward zero, so key time 1500 gives -100 / 160 = 0 and not -1.
// The sum is done in long long and clamped, so extreme times cannot overflow int.
int SceneParserC::frame_of_key(int key_time) const
{
    // Without a positive ticks-per-frame the key times are taken as frame numbers.
    const long long per_frame = contents_.ticks_per_frame > 0 ? contents_.ticks_per_frame : 1;
    const long long frame = (key_time - (long long)contents_.first_frame * per_frame) / per_frame;
    return int(frame < INT_MIN ? INT_MIN : frame > INT_MAX ? INT_MAX : frame);
}

// The caller passes exactly one source: floats when it is non-null, otherwise colors; the count
// and every key time are taken from that source.
AnimTrackC* SceneParserC::make_attribute_track(FloatControllerC* floats, Vector3ControllerC* colors,
                                               int track_type, unsigned flags)
{
    AnimTrackC* track = AnimTrackC::create_new(track_type);
    if (!track) return nullptr;
    const int count = floats ? floats->get_key_count() : colors->get_key_count();
    for (int i = 0; i < count; ++i) {
        const int key_time = floats ? floats->get_key(i)->get_time() : colors->get_key(i)->get_time();
        // Each key time is first turned into a frame number relative to first_frame, then into
        // ticks at the document's frame speed through the module time base.
        const double ticks =
            default_time_base.frames_to_ticks(double(frame_of_key(key_time)), double(contents_.frame_speed));
        TrackKeyC* key = track->add_key(truncate_to_int(ticks));
        // A key that the track cannot add is skipped, and the remaining keys are still copied.
        if (!key) continue;
        key->set_flags(flags);
        if (floats) {
            FloatCtrlKeyC* source = floats->get_key(i);
            key->set_ease_in(source->get_ease_in());
            key->set_ease_out(source->get_ease_out());
            key->set_bias(source->get_bias());
            key->set_continuity(source->get_continuity());
            key->set_tension(source->get_tension());
            const float in = source->get_in_tangent(), out = source->get_out_tangent(),
                        value = source->get_value();
            key->set_in_tangents(&in);
            key->set_out_tangents(&out);
            key->set_values(&value);
        } else {
            const Vec3C& value = colors->get_key(i)->get_value();
            // Color keys have no tangents or easing, so only the value is set; alpha is fixed at
            // 1.
            const float rgba[4] = {value.x, value.y, value.z, 1.0f};
            key->set_values(rgba);
        }
    }
    // The keys are sorted only after all of them are added, and the tangents are prepared after
    // the sort, so they are computed from keys in time order.
    track->sort_keys();
    track->prepare_tangents();
    return track;
}

void SceneParserC::parse_custom_attributes(SceneNodeC* node)
{
    // The warning appears on every call, so a scene without a player shows it once for each
    // custom-attribute block it contains.
    if (!scene_player_present) orv_message_box(kWarningCaption, kWarningText);
    // At this level only "*CA_NAME" starts an attribute; any other line goes to ends_block, which
    // skips a nested block or ends the loop.
    while (!failed_ && reader_.read_line()) {
        if (!reader_.is_token("*CA_NAME")) {
            if (ends_block()) break;
            continue;
        }
        AttributeC attribute;
        attribute.name = reader_.quoted_text(reader_.line()) ? reader_.quoted_text(reader_.line()) : "";
        // Each line of one attribute passes through all the token tests below rather than a single
        // chain, and the closing test at the end decides when the attribute ends.
        bool more = reader_.read_line();
        while (more) {
            if (reader_.is_token("*CA_TYPE")) {
                const char* type = reader_.quoted_text(reader_.line());
                // A type name that matches none of the list, or a line with no quoted text, leaves
                // the attribute as float.
                for (int t = 0; type && t <= kTypeTexmap; ++t)
                    if (strcasecmp(type, kAttributeTypes[t]) == 0) attribute.type = t;
            }
            if (reader_.is_token("*NODE_NAME")) attribute.node_name = reader_.quoted_text(reader_.line());
            if (reader_.is_token("*MAP_DIFFUSE")) {
                parse_bitmap(attribute.bitmap);
                attribute.file = request_file(attribute.bitmap);
                // The line after the map goes straight on to the value tests.
                if (!reader_.read_line()) break;
            }
            if (reader_.is_token("*CA_VALUE")) LineScanC(reader_.line()).skip_token().read(&attribute.value);
            if (reader_.is_token("*CA_COLOR_VALUE")) {
                // The three components start from the current color before the line is read.
                float rgb[3] = {attribute.color.r, attribute.color.g, attribute.color.b};
                LineScanC(reader_.line()).skip_token().read(&rgb[0]).read(&rgb[1]).read(&rgb[2]);
                attribute.color = RgbaC(rgb[0], rgb[1], rgb[2], 1.0f);
            }
            if (reader_.is_token("*CA_VALUE_NAMES")) {
                const std::string list =
                    reader_.paren_text(reader_.line()) ? reader_.paren_text(reader_.line()) : "";
                size_t start = 0;
                // Using <= lets the last piece after the final comma be taken. Empty pieces, such
                // as one between ",,", are skipped, so they add no index.
                while (start <= list.size()) {
                    size_t comma = list.find(',', start);
                    if (comma == std::string::npos) comma = list.size();
                    const std::string piece = list.substr(start, comma - start);
                    if (!piece.empty()) attribute.value_names.push_back(reader_.quoted_text(piece.c_str()));
                    start = comma + 1;
                }
            }
            if (reader_.is_token("*CONTROL_COLOR_LINEAR")) {
                Vector3ControllerC keys(4);
                read_color_keys(&keys);
                release_object(attribute.track);
                attribute.track = make_attribute_track(nullptr, &keys, kTrackColor, TrackKeyC::kFlagLinear);
            } else if (reader_.is_token("*CONTROL_FLOAT_TCB") || reader_.is_token("*CONTROL_FLOAT_LINEAR") ||
                       reader_.is_token("*CONTROL_FLOAT_SAMPLE")) {
                // Bool keys hold their value between keys. An int with named values is linear.
                // Every other attribute follows its token: LINEAR gives linear keys, while TCB and
                // SAMPLE give smooth ones.
                unsigned flags = reader_.is_token("*CONTROL_FLOAT_LINEAR") ? TrackKeyC::kFlagLinear
                                                                           : TrackKeyC::kFlagSmooth;
                if (attribute.type == kTypeBool)
                    flags = TrackKeyC::kFlagHold;
                else if (attribute.type == kTypeInt && !attribute.value_names.empty())
                    flags = TrackKeyC::kFlagLinear;
                FloatControllerC keys(4);
                read_float_keys(&keys);
                // A later control block replaces any track read earlier for the same attribute,
                // and the earlier track is released first.
                release_object(attribute.track);
                attribute.track = make_attribute_track(&keys, nullptr, kTrackFloat, flags);
            } else if (ends_block()) {
                break;
            }
            more = reader_.read_line();
        }
        // The attribute's "}", a statement or the end of the file ends it, as all of them end a block.
        ParameterI* parameter = attribute.make_parameter();
        if (!parameter) continue;
        // The track's ownership moves to the parameter. Setting the field to null keeps the
        // attribute's destructor from releasing it, and the keyed flag marks the parameter as
        // animated.
        if (attribute.track) {
            parameter->set_track(attribute.track);
            attribute.track = nullptr;
            parameter->set_flags(parameter->get_flags() | kParamFlagKeyed);
        }
        node->add_custom_attribute(parameter);
    }
}

void SceneParserC::copy_ca_tracks(SceneNodeC* old_node)
{
    // Depth-first with a stack of our own: the depth of the tree comes from the file.
    std::vector<SceneNodeC*> pending{old_node};
    while (!pending.empty()) {
        SceneNodeC* old = pending.back();
        pending.pop_back();
        // Each node is swapped with the first node in the new tree that has its name. If two old
        // nodes share a name, both swap with that same node. Old A1 and A2, both named "x", with
        // new node F: after A1, F holds A1's group. After A2, A2 holds A1's group and F holds
        // A2's.
        if (SceneNodeC* fresh = find_node_by_name(old->get_name(), nullptr)) {
            CustomAttributesGizmoC* kept = old->get_attribute_gizmo();
            old->set_attribute_gizmo(fresh->get_attribute_gizmo());
            fresh->set_attribute_gizmo(kept);
        }
        // Children are pushed last-first, so they are popped first-first, and nodes are visited in
        // the same order as a recursive depth-first walk.
        for (int i = old->get_child_count(); i-- > 0;) pending.push_back(old->get_child(i));
    }
}

void SceneParserC::copy_ca_tracks_list(const std::vector<SceneNodeC*>& old_top_nodes)
{
    for (SceneNodeC* node : old_top_nodes) copy_ca_tracks(node);
}
