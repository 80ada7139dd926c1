// The scene parser's key lines (every form, with the interpolation they choose) and the animation blocks
// of geometry and helper objects, cameras and lights.
#include <cstring>
#include <new>

#include "plugins/orv/import/scene_parser.h"
#include "plugins/orv/import/scene_parser_objects.h"

namespace {

// Reads the key lines of animation tracks into controllers and fits the tracks to geometry and
// helper nodes, cameras and lights. Each read_*_keys loop takes lines until ends_block says the
// block is over, adds one key per matching line, then sorts the keys and calls prepare. Each
// parse_*_animation loop picks the track from the line's keyword, builds a new controller, has the
// matching reader fill it and swaps it into the owner with replace_controller, which deletes the
// controller it displaces. A key line shorter than its full form sets the controller's
// interpolation to 2, as colour keys and bare KEY lines always do.
bool is_one_of(SceneTextReaderC& reader, std::initializer_list<const char*> keywords)
{
    for (const char* keyword : keywords)
        if (reader.is_token(keyword)) return true;
    return false;
}

// A key line: the time, then up to `count` floats; fields the line does not hold are 0. The number of
// fields stored, the time included.
int scan_key(const char* line, int* time, float* values, int count)
{
    *time = 0;
    // Zeroing first means a field past the line's end, or after a field that fails to scan, reads
    // as 0, since LineScanC stops storing at its first failure.
    for (int i = 0; i < count; ++i) values[i] = 0.0f;
    LineScanC scan(line);
    // The token is the key's keyword and the time is the first number after it. Example:
    // "*CONTROL_POS_KEY 160 1 2 3" stores 4 fields, time 160 and values 1, 2, 3, the rest 0.
    scan.skip_token().read(time);
    for (int i = 0; i < count; ++i) scan.read(&values[i]);
    // stored() counts only successful reads, so the count is the run of fields up to the first one
    // that does not scan.
    return scan.stored();
}

// Tension, continuity, bias, ease in and ease out, in the order the key lines give them.
template <class KeyT>
void set_shape(KeyT* key, const float* shape)
{
    key->set_tension(shape[0]);
    key->set_continuity(shape[1]);
    key->set_bias(shape[2]);
    key->set_ease_in(shape[3]);
    key->set_ease_out(shape[4]);
}

// A new controller replaces the one the owner holds; the owners' setters do not free what they replace.
template <class ControllerT, class Owner, class Getter, class Setter>
void replace_controller(Owner* owner, Getter get, Setter set, ControllerT* controller)
{
    // The old controller is taken before the setter runs so it can be freed afterwards; the check
    // keeps a controller handed in a second time from being deleted while the owner holds it.
    ControllerT* old = (owner->*get)();
    (owner->*set)(controller);
    if (old != controller) delete old;
}

}  // namespace

void SceneParserC::read_position_keys(Vector3ControllerC* controller)
{
    while (reader_.read_line()) {
        if (is_one_of(reader_, {"*CONTROL_TCB_POS_KEY", "*CONTROL_POS_KEY", "*CONTROL_POS_SAMPLE"})) {
            int time;
            float f[8];
            // Three value floats and five shape fields after the time make 9 fields; a shorter
            // line, such as time and value only, switches the whole track to interpolation 2, even
            // if only one key is short.
            if (scan_key(reader_.line(), &time, f, 8) < 9) controller->set_interpolation(2);
            Vector3CtrlKeyC* key = controller->add_key();
            key->set_time(time);
            // The file's y and z swap and the new z is negated: (1, 2, 3) becomes (1, 3, -2).
            key->set_value(Vec3C(f[0], f[2], -f[1]));
            // The shape fields follow the three value floats; on a short line they are the zeros
            // from scan_key.
            set_shape(key, f + 3);
        } else if (ends_block()) {
            break;
        }
    }
    // Keys are stored in file order and sorted by time here, before prepare, so lines out of time
    // order still give a sorted track.
    controller->sort_keys();
    controller->prepare();
}

void SceneParserC::read_point3_keys(Vector3ControllerC* controller)
{
    while (reader_.read_line()) {
        const bool full =
            is_one_of(reader_, {"*CONTROL_TCB_POINT3_KEY", "*CONTROL_POINT3_KEY", "*CONTROL_POINT3_SAMPLE"});
        if (full || reader_.is_token("KEY")) {
            int time;
            float f[8];
            // A bare KEY line holds the time and three floats only, has no shape fields and always
            // sets interpolation 2.
            const int fields = scan_key(reader_.line(), &time, f, full ? 8 : 3);
            if (!full || fields < 9) controller->set_interpolation(2);
            Vector3CtrlKeyC* key = controller->add_key();
            key->set_time(time);
            // Point3 values are taken as they stand, without the axis swap that positions get.
            key->set_value(Vec3C(f[0], f[1], f[2]));
            if (full) set_shape(key, f + 3);
        } else if (ends_block()) {
            break;
        }
    }
    controller->sort_keys();
    controller->prepare();
}

void SceneParserC::read_color_keys(Vector3ControllerC* controller)
{
    while (reader_.read_line()) {
        if (reader_.is_token("*CONTROL_COLOR_KEY")) {
            int time;
            float f[3];
            scan_key(reader_.line(), &time, f, 3);
            // Colour keys carry no shape fields, so every colour track uses interpolation 2
            // however its lines look.
            controller->set_interpolation(2);
            Vector3CtrlKeyC* key = controller->add_key();
            key->set_time(time);
            key->set_value(Vec3C(f[0], f[1], f[2]));
        } else if (ends_block()) {
            break;
        }
    }
    controller->sort_keys();
    controller->prepare();
}

void SceneParserC::read_float_keys(FloatControllerC* controller)
{
    while (reader_.read_line()) {
        const bool full = is_one_of(reader_, {"*CONTROL_TCB_FLOAT_KEY", "*CONTROL_FLOAT_KEY"});
        if (full || reader_.is_token("KEY")) {
            int time;
            float f[6];
            // A full float key holds the time, the value and five shape fields, 7 in all; a bare
            // KEY line holds the time and the value only.
            const int fields = scan_key(reader_.line(), &time, f, full ? 6 : 1);
            if (!full || fields < 7) controller->set_interpolation(2);
            FloatCtrlKeyC* key = controller->add_key();
            key->set_time(time);
            key->set_value(f[0]);
            if (full) set_shape(key, f + 1);
        } else if (ends_block()) {
            break;
        }
    }
    controller->sort_keys();
    controller->prepare();
}

void SceneParserC::read_rotation_keys(RotationControllerC* controller)
{
    while (reader_.read_line()) {
        if (is_one_of(reader_, {"*CONTROL_TCB_ROT_KEY", "*CONTROL_ROT_KEY", "*CONTROL_ROT_SAMPLE"})) {
            int time;
            float f[9];
            // Axis (three floats), angle, then the five shape fields: 10 fields counting the time.
            if (scan_key(reader_.line(), &time, f, 9) < 10) controller->set_interpolation(2);
            RotationCtrlKeyC* key = controller->add_key();
            key->set_time(time);
            // The axis gets the same swap as positions; the angle is stored as read.
            key->set_axis(Vec3C(f[0], f[2], -f[1]));
            key->set_angle(f[3]);
            set_shape(key, f + 4);
        } else if (ends_block()) {
            break;
        }
    }
    controller->sort_keys();
    // Whole turns are split off the key angles of a rotation track.
    controller->prepare(true);
}

void SceneParserC::read_scale_keys(Vector3ControllerC* scale, RotationControllerC* scale_axis)
{
    while (reader_.read_line()) {
        if (is_one_of(reader_, {"*CONTROL_TCB_SCALE_KEY", "*CONTROL_SCALE_KEY", "*CONTROL_SCALE_SAMPLE"})) {
            int time;
            float f[12];
            // One scale line feeds both tracks: scale xyz, axis xyz, axis angle and one set of
            // shape fields shared by both keys, 13 fields with the time; a short line sets
            // interpolation 2 on both.
            if (scan_key(reader_.line(), &time, f, 12) < 13) {
                scale->set_interpolation(2);
                scale_axis->set_interpolation(2);
            }
            Vector3CtrlKeyC* key = scale->add_key();
            key->set_time(time);
            // Scale swaps y and z without negating: (2, 3, 4) becomes (2, 4, 3).
            key->set_value(Vec3C(f[0], f[2], f[1]));
            set_shape(key, f + 7);
            RotationCtrlKeyC* axis = scale_axis->add_key();
            axis->set_time(time);
            axis->set_axis(Vec3C(f[3], f[5], -f[4]));
            axis->set_angle(f[6]);
            set_shape(axis, f + 7);
        } else if (ends_block()) {
            break;
        }
    }
    scale->sort_keys();
    scale->prepare();
    scale_axis->sort_keys();
    // The scale axis track passes false to prepare, where the rotation track passes true.
    scale_axis->prepare(false);
}

void SceneParserC::parse_tm_animation(MeshNodeC* node)
{
    while (reader_.read_line()) {
        if (is_one_of(reader_, {"*CONTROL_POS_TCB", "*CONTROL_POS_LINEAR", "*CONTROL_POS_TRACK"})) {
            // Each track block gets a fresh controller, so a second block of the same kind
            // replaces the first one's keys entirely.
            Vector3ControllerC* position = new Vector3ControllerC(4);
            read_position_keys(position);
            replace_controller(node, &MeshNodeC::get_position_controller, &MeshNodeC::set_position_controller,
                               position);
        } else if (is_one_of(reader_, {"*CONTROL_ROT_TCB", "*CONTROL_ROT_LINEAR", "*CONTROL_ROT_TRACK"})) {
            RotationControllerC* rotation = new RotationControllerC(4);
            read_rotation_keys(rotation);
            replace_controller(node, &MeshNodeC::get_rotation_controller, &MeshNodeC::set_rotation_controller,
                               rotation);
        } else if (is_one_of(reader_,
                             {"*CONTROL_SCALE_TCB", "*CONTROL_SCALE_LINEAR", "*CONTROL_SCALE_TRACK"})) {
            Vector3ControllerC* scale = new Vector3ControllerC(4);
            // Scale and scale axis come from the same lines, so both are built, filled and
            // replaced together.
            RotationControllerC* scale_axis = new RotationControllerC(4);
            read_scale_keys(scale, scale_axis);
            replace_controller(node, &MeshNodeC::get_scale_controller, &MeshNodeC::set_scale_controller,
                               scale);
            replace_controller(node, &MeshNodeC::get_scale_axis_controller,
                               &MeshNodeC::set_scale_axis_controller, scale_axis);
        } else if (ends_block()) {
            break;
        }
    }
}

void SceneParserC::parse_camera_animation(CameraObjectC* camera)
{
    // Set once a node name holding ".Target" is seen and never cleared, so every position track
    // after it goes to the target rather than the camera.
    bool target = false;
    while (reader_.read_line()) {
        if (reader_.is_token("*NODE_NAME")) {
            if (std::strstr(reader_.line(), ".Target")) target = true;
        } else if (is_one_of(reader_, {"*CONTROL_POS_TCB", "*CONTROL_POS_LINEAR", "*CONTROL_POS_TRACK"})) {
            Vector3ControllerC* position = new Vector3ControllerC(4);
            read_position_keys(position);
            if (target)
                replace_controller(camera, &CameraObjectC::get_target_controller,
                                   &CameraObjectC::set_target_controller, position);
            else
                replace_controller(camera, &CameraObjectC::get_position_controller,
                                   &CameraObjectC::set_position_controller, position);
        } else if (is_one_of(reader_,
                             {"*CONTROL_FLOAT_TCB", "*CONTROL_FLOAT_LINEAR", "*CONTROL_FLOAT_SAMPLE"})) {
            // A camera's float track is read as its roll.
            FloatControllerC* roll = new FloatControllerC(4);
            read_float_keys(roll);
            replace_controller(camera, &CameraObjectC::get_roll_controller,
                               &CameraObjectC::set_roll_controller, roll);
        } else if (ends_block()) {
            break;
        }
    }
}

void SceneParserC::parse_light_animation(LightNodeC* light)
{
    // As for cameras, the flag stays set once a ".Target" name appears.
    bool target = false;
    while (reader_.read_line()) {
        if (reader_.is_token("*NODE_NAME")) {
            if (std::strstr(reader_.line(), ".Target")) target = true;
        } else if (!target &&
                   is_one_of(reader_, {"*CONTROL_POS_TCB", "*CONTROL_POS_LINEAR", "*CONTROL_POS_TRACK"})) {
            Vector3ControllerC* position = new Vector3ControllerC(4);
            read_position_keys(position);
            replace_controller(light, &LightNodeC::get_position_controller,
                               &LightNodeC::set_position_controller, position);
        } else if (ends_block()) {
            break;
        }
    }
}
