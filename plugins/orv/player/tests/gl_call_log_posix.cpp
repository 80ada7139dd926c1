// The call log natively: the program's own definitions of the logged OpenGL functions, which the static
// libraries linked into it call in place of the OpenGL library's; each notes the call in the open log and
// passes it on to the library's function of that name.
#include "plugins/orv/player/tests/gl_call_log.h"

#include <dlfcn.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

namespace player_test {
namespace {

// The open log, set by its constructor and cleared by its destructor. While it is null, every
// wrapper still passes its call on to the library but notes nothing.
GlCallLogC* g_log = nullptr;

void note(const std::string& call)
{
    if (g_log) g_log->calls.push_back(call);
}

// Names only the five values the tests compare against. Any other value is written as 0x followed
// by hex digits, which fits in the 16-byte buffer for any 32-bit value.
std::string name_of(GLenum value)
{
    switch (value) {
    case GL_FRONT_AND_BACK:
        return "GL_FRONT_AND_BACK";
    case GL_LINE:
        return "GL_LINE";
    case GL_FILL:
        return "GL_FILL";
    case GL_LINE_LOOP:
        return "GL_LINE_LOOP";
    case GL_TRIANGLES:
        return "GL_TRIANGLES";
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", unsigned(value));
    return text;
}

// %g writes the shortest form: 2.0 as "2", 0.5 as "0.5" and negative zero as "-0". The tests rely
// on this in "glRotatef(-0, 1, 0, 0)".
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

// The OpenGL library's function of that name.
template <typename Function>
Function* library_function(const char* name)
{
    // RTLD_NEXT skips this program's own definitions and finds the next one in load order, the
    // library's. A lookup by plain name could return the wrapper itself, which would then call
    // itself. A name the library lacks ends the program with a message.
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        std::fprintf(stderr, "the OpenGL library has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Function*>(found);
}

}  // namespace

GlCallLogC::GlCallLogC() { g_log = this; }

GlCallLogC::~GlCallLogC() { g_log = nullptr; }

}  // namespace player_test

using player_test::name_of;
using player_test::note;
using player_test::number;

extern "C" {

void glPolygonMode(GLenum face, GLenum mode)
{
    // The call is noted before it is made, so the log follows the order in which the calls were
    // made.
    note("glPolygonMode(" + name_of(face) + ", " + name_of(mode) + ")");
    // The static pointer is looked up once, on the first call, and reused after that.
    static auto* real = player_test::library_function<void(GLenum, GLenum)>("glPolygonMode");
    real(face, mode);
}

void glPolygonOffset(GLfloat factor, GLfloat units)
{
    note("glPolygonOffset(" + number(factor) + ", " + number(units) + ")");
    static auto* real = player_test::library_function<void(GLfloat, GLfloat)>("glPolygonOffset");
    real(factor, units);
}

void glBegin(GLenum mode)
{
    note("glBegin(" + name_of(mode) + ")");
    static auto* real = player_test::library_function<void(GLenum)>("glBegin");
    real(mode);
}

void glEnd()
{
    note("glEnd()");
    static auto* real = player_test::library_function<void()>("glEnd");
    real();
}

void glPushMatrix()
{
    note("glPushMatrix()");
    static auto* real = player_test::library_function<void()>("glPushMatrix");
    real();
}

void glPopMatrix()
{
    note("glPopMatrix()");
    static auto* real = player_test::library_function<void()>("glPopMatrix");
    real();
}

void glLoadMatrixf(const GLfloat* m)
{
    // Only the fact of the load is noted, not the sixteen values, so tests can count loads but not
    // compare matrices.
    note("glLoadMatrixf()");
    static auto* real = player_test::library_function<void(const GLfloat*)>("glLoadMatrixf");
    real(m);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    note("glTranslatef(" + number(x) + ", " + number(y) + ", " + number(z) + ")");
    static auto* real = player_test::library_function<void(GLfloat, GLfloat, GLfloat)>("glTranslatef");
    real(x, y, z);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    note("glRotatef(" + number(angle) + ", " + number(x) + ", " + number(y) + ", " + number(z) + ")");
    static auto* real = player_test::library_function<void(GLfloat, GLfloat, GLfloat, GLfloat)>("glRotatef");
    real(angle, x, y, z);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    note("glScalef(" + number(x) + ", " + number(y) + ", " + number(z) + ")");
    static auto* real = player_test::library_function<void(GLfloat, GLfloat, GLfloat)>("glScalef");
    real(x, y, z);
}

}  // extern "C"
