// The scene player's draw: the border quad, then the camera's projection and view, the render group,
// fog, lights and every top node of the scene.
#include "plugins/orv/player/scene_player_effect.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include <cmath>

#include "kit/contracts/device_list.h"
#include "kit/contracts/graphics_device.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/render_state_gizmo.h"
#include "plugins/orv/player/attributes_gizmo.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/scene/light_node.h"
#include "plugins/orv/scene/material.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/player/scene_player_gl.h"
#include "plugins/orv/player/scene_player_math.h"

namespace {

// A coordinate that went beyond the floats (a stored NaN or infinity) puts the eye at the origin rather
// than poisoning the view matrix.
float finite_or_zero(float value) { return std::isfinite(value) ? value : 0.0f; }

// Builds the view on the current matrix in three calls: the basis from look_at_basis, a roll about
// the axis it writes, then a move by minus the eye. OpenGL multiplies each call onto the right, so
// a vertex is first moved by minus the eye and then turned. Only the eye and the centre are
// cleaned of NaN and infinity; the up vector and the roll are passed on as given.
void look_at(const Vec3C& eye, const Vec3C& centre, const Vec3C& up, float roll)
{
    const Vec3C safe_eye(finite_or_zero(eye.x), finite_or_zero(eye.y), finite_or_zero(eye.z));
    const Vec3C safe_centre(finite_or_zero(centre.x), finite_or_zero(centre.y), finite_or_zero(centre.z));
    float basis[16];
    Vec3C axis;
    look_at_basis(safe_eye, safe_centre, up, basis, &axis);
    glMultMatrixf(basis);
    glRotatef(roll_degrees(roll), axis.x, axis.y, axis.z);
    glTranslatef(-safe_eye.x, -safe_eye.y, -safe_eye.z);
}

// How many of the scene's lights OpenGL can take; the rest are left out.
unsigned usable_lights(unsigned count)
{
    GLint max_lights = 8;
    glGetIntegerv(GL_MAX_LIGHTS, &max_lights);
    // Caps the count at OpenGL's limit: 11 lights with a limit of 8 gives 8, and 3 gives 3. A
    // limit that is not positive leaves the count uncapped. The 8 stays only if the query writes
    // nothing.
    return max_lights > 0 && count > unsigned(max_lights) ? unsigned(max_lights) : count;
}

}  // namespace

void enable_vertex_array_client_state() { glEnableClientState(GL_VERTEX_ARRAY); }

// With no list, no OpenGL device or no viewport, nothing at all is drawn. Without a scene or a
// camera, only the border is drawn, and the render group is never applied.
void ScenePlayerEffectC::render_scene(DeviceListC* devices)
{
    GraphicsDeviceI* device = devices ? devices->find_by_uid(kOpenGLDeviceUid) : nullptr;
    if (!device) return;
    ViewportI* viewport = static_cast<ViewportI*>(device->query_interface(ClassFamilyC(kFamilyViewport)));
    if (!viewport) return;

    const Vec2C& c0 = box_.corner[0];
    const Vec2C& c1 = box_.corner[1];
    // The border is drawn under this orthographic projection over the box, before the camera's
    // perspective is set below.
    viewport->set_ortho(box_, c0.x, c1.x, c1.y, c0.y, -1.0f, 1.0f);
    if (border_group_ && border_group_->enabled) {
        // Sets fill mode so the border quad is filled whatever polygon mode the GL state already
        // holds.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        border_group_->draw_frame(border_corners_);
    }

    SceneImporterC* scene = attributes_group_ ? attributes_group_->get_scene() : nullptr;
    if (!scene || !camera_) return;

    // The camera is evaluated at the scene tick first, so the field of view, near, far, position,
    // target and roll read below are those of this frame.
    camera_->evaluate(scene_tick_, last_time_);
    float fov = float(double(camera_->get_fov()) * kRadiansToDegrees);
    // The stored near is shifted by one: the tests' camera with near 0 and far 100 reaches the
    // viewport as near 1 and far 100.
    float z_near = camera_->get_near() + 1.0f;
    float z_far = camera_->get_far();
    // A stored NaN or infinity would reach the projection matrix; a field of view of 0 with near equal to
    // far is what a driver turns into a plain matrix instead.
    if (!std::isfinite(fov) || !std::isfinite(z_near) || !std::isfinite(z_far)) fov = z_near = z_far = 0.0f;
    viewport->set_perspective(box_, fov, aspect_, z_near, z_far);
    // With no render group, the buffers are not cleared, no state is applied, and lighting counts
    // as -1 below.
    if (render_group_) {
        render_group_->clear_buffers();
        render_group_->apply_state();
    }
    // Makes sure the view and the nodes' transforms go onto the modelview matrix, whatever mode
    // the viewport calls left behind.
    glMatrixMode(GL_MODELVIEW);

    // The same world offset is added to both eye and target, so the direction between them is
    // unchanged.
    const Vec3C offset = camera_->get_world_position(scene->get_top_nodes(), scene_tick_);
    const Vec3C eye = *camera_->get_position() + offset;
    const Vec3C centre = *camera_->get_target() + offset;
    look_at(eye, centre, Vec3C(0, 1, 0), camera_->get_roll());

    // A fog mode of 0 turns fog off. Any other value is passed to OpenGL unchanged as GL_FOG_MODE.
    if (fog_mode_ != 0) {
        glEnable(GL_FOG);
        glFogi(GL_FOG_MODE, fog_mode_);
        glFogfv(GL_FOG_COLOR, &fog_color_.r);
        glFogf(GL_FOG_DENSITY, fog_density_);
        glFogf(GL_FOG_START, fog_start_);
        glFogf(GL_FOG_END, fog_end_);
        glHint(GL_FOG_HINT, GL_DONT_CARE);
    } else {
        glDisable(GL_FOG);
    }
    // Colour material is switched on for modes 6 to 8 and is not switched off again here.
    if (render_mode_ >= 6 && render_mode_ <= 8) glEnable(GL_COLOR_MATERIAL);

    // Lighting 0 switches OpenGL lighting off and 1 switches it on. Any other value, including -1
    // with no render group, leaves GL_LIGHTING as it was.
    const int lighting = render_group_ ? render_group_->lighting : -1;
    const unsigned lights = lighting == 1 ? usable_lights(scene->get_light_count()) : 0;
    if (lighting == 0) glDisable(GL_LIGHTING);
    if (lighting == 1) {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
        for (unsigned i = 0; i < lights; ++i) {
            LightNodeC* light = scene->get_light(i);
            if (!light) continue;
            // Light i always takes slot GL_LIGHT0 + i, so a null light leaves its slot untouched
            // rather than shifting the rest.
            const GLenum id = GLenum(GL_LIGHT0 + i);
            light->evaluate(scene_tick_, last_time_);
            // Constant attenuation 1 with the others at 0 means the light does not fade with
            // distance.
            glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
            glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
            glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
            glEnable(id);
            const RgbaC& color = *light->get_color();
            const float intensity = light->get_intensity();
            // Colour times intensity, with no clamping here: (1, 0.5, 0) at intensity 2 gives (2,
            // 1, 0, 1).
            const float diffuse[4] = {color.r * intensity, color.g * intensity, color.b * intensity, 1.0f};
            glLightfv(id, GL_DIFFUSE, diffuse);
            const float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            glLightfv(id, GL_SPECULAR, specular);
            const Vec3C& p = *light->get_position();
            // A w of 1 makes a positional light. OpenGL transforms GL_POSITION by the current
            // modelview, which already holds the camera's view, so the position is given in scene
            // coordinates.
            const float position[4] = {p.x, p.y, p.z, 1.0f};
            glLightfv(id, GL_POSITION, position);
        }
        // Lighting is enabled even when the scene has no lights; with a zero global ambient the
        // faces then come out black.
        glEnable(GL_LIGHTING);
    }

    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const unsigned top_nodes = scene->get_top_node_count();
    for (unsigned i = 0; i < top_nodes; ++i)
        draw_node(device, scene->get_top_node(i), scene_tick_, last_time_);

    // Only the slots this draw enabled are switched off again. Lighting and colour material stay
    // as the draw left them.
    if (lighting == 1)
        for (unsigned i = 0; i < lights; ++i) glDisable(GLenum(GL_LIGHT0 + i));
    // Fog is switched off after every draw, whether or not it was enabled.
    glDisable(GL_FOG);
}
