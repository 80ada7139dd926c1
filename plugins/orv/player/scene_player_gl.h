// The one OpenGL call the scene player's constructors make, kept apart so the effect's logic needs no
// OpenGL header.
#pragma once

// glEnableClientState(GL_VERTEX_ARRAY); nothing without a current context.
void enable_vertex_array_client_state();
