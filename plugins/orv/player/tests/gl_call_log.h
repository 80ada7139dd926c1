// A log of the state and matrix calls the scene player's draw makes, for tests that pin their order: while
// a log is open, every glPolygonMode, glPolygonOffset, glBegin, glEnd, glPushMatrix, glPopMatrix,
// glLoadMatrixf (without its matrix), glTranslatef, glRotatef and glScalef of the program is written down
// as text ("glPolygonOffset(2, 4)") and then made for real. Natively only: the test program defines these
// functions itself, in front of the OpenGL library's (gl_call_log_posix.cpp).
#pragma once

#include <string>
#include <vector>

namespace player_test {

class GlCallLogC {
public:
    // Opens the log; one at a time.
    GlCallLogC();
    ~GlCallLogC();
    GlCallLogC(const GlCallLogC&) = delete;
    GlCallLogC& operator=(const GlCallLogC&) = delete;

    std::vector<std::string> calls;
};

}  // namespace player_test
