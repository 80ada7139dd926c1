// The sound library's error texts, by error code.
#pragma once

// The text for a code; "Unknown error" for codes it does not know.
const char* fmod_error_text(int code);
