/* The sound layer's calls (fmod.dll): one output device, music streams played once, positions in ms.
 *
 * It holds only what the player uses: output choice, start-up and close, the last error, and streams
 * opened from a file, played on one channel, positioned, stopped and closed. RIFF WAVE PCM (8 and
 * 16 bit, mono and stereo, any rate) and Ogg Vorbis (mono and stereo) are streamed from the file to
 * the system's wave output on a background thread; a stream's position is what the device has played.
 *
 * With VELMORIX_CLOCK_STEP=MS in the environment at FSOUND_Init (MS a whole number of milliseconds,
 * 1 to 3600000) no device is opened: a playing stream's position starts where it stands and moves on
 * by MS after every FSOUND_Stream_GetTime, up to the stream's length, so runs are repeatable.
 *
 * Calls that fail record an error code (FSOUND_ERR_*) for FSOUND_GetError; calls that succeed record
 * FSOUND_ERR_NONE. Call from one thread at a time. */
#ifndef VELMORIX_FSOUND_H
#define VELMORIX_FSOUND_H

#if defined(_WIN32) && defined(FSOUND_BUILDING)
#define FSOUND_API __declspec(dllexport)
#elif defined(_WIN32)
#define FSOUND_API __declspec(dllimport)
#else
#define FSOUND_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A music stream opened by FSOUND_Stream_OpenFile; only the library looks inside. */
typedef struct FSOUND_STREAM FSOUND_STREAM;

/* Output type for FSOUND_SetOutput: the system's wave output device (the only one there is). */
#define FSOUND_OUTPUT_SYSTEM 2

/* Stream mode for FSOUND_Stream_OpenFile: stream the file from disk, play it once (the only one). */
#define FSOUND_STREAM_MODE_MUSIC 0x2002B

/* Channel for FSOUND_Stream_Play: any free channel. */
#define FSOUND_ANY_CHANNEL (-1)

/* Pan for FSOUND_SetPan: play the stream's channels as recorded (the only pan there is). */
#define FSOUND_PAN_AS_RECORDED (-1)

/* Error codes of FSOUND_GetError. */
enum {
    FSOUND_ERR_NONE = 0,              /* no errors */
    FSOUND_ERR_AFTER_INIT = 1,        /* the call is not allowed after FSOUND_Init */
    FSOUND_ERR_NOT_INITIALIZED = 2,   /* FSOUND_Init was not called */
    FSOUND_ERR_INIT = 3,              /* the output device could not be initialised (there is none) */
    FSOUND_ERR_DEVICE_IN_USE = 4,     /* the output device is in use */
    FSOUND_ERR_PLAY = 5,              /* playing the stream failed */
    FSOUND_ERR_OUTPUT_FORMAT = 6,     /* the device does not take the output format */
    FSOUND_ERR_COOPERATIVE_LEVEL = 7, /* hardware cooperative level */
    FSOUND_ERR_CREATE_BUFFER = 8,     /* hardware sound buffer */
    FSOUND_ERR_FILE_NOT_FOUND = 9,    /* the file cannot be opened */
    FSOUND_ERR_FILE_FORMAT = 10,      /* not a format the library plays */
    FSOUND_ERR_FILE_BAD = 11,         /* the file is damaged or inconsistent */
    FSOUND_ERR_MEMORY = 12,           /* out of memory */
    FSOUND_ERR_VERSION = 13,          /* format version not supported */
    FSOUND_ERR_INVALID_PARAM = 14,    /* a parameter is out of range, or the stream is not open */
    FSOUND_ERR_NO_EAX = 15,           /* EAX command on a channel without EAX */
    FSOUND_ERR_NO_EAX2 = 16,          /* EAX2 command on a channel without EAX2 */
    FSOUND_ERR_CHANNEL_ALLOC = 17,    /* no free channel */
    FSOUND_ERR_RECORD = 18,           /* recording not supported */
    FSOUND_ERR_MEDIAPLAYER = 19       /* codec not installed */
};

/* Chooses the output before FSOUND_Init: only FSOUND_OUTPUT_SYSTEM. Non-zero on success. */
FSOUND_API int FSOUND_SetOutput(int output);

/* Starts the library with the output rate (Hz, > 0; streams play at their own rate), the number of
 * channels streams may play on (1 to 256) and flags (0). Fails with FSOUND_ERR_INIT when the system
 * has no wave output device. Non-zero on success. */
FSOUND_API int FSOUND_Init(int rate, int channels, unsigned int flags);

/* The code recorded by the last call. */
FSOUND_API int FSOUND_GetError(void);

/* Opens a music file with FSOUND_STREAM_MODE_MUSIC and reserved 0; null on failure. */
FSOUND_API FSOUND_STREAM* FSOUND_Stream_OpenFile(const char* name, unsigned int mode, int reserved);

/* Stops and closes a stream; the handle is dead afterwards. Non-zero on success. */
FSOUND_API int FSOUND_Stream_Close(FSOUND_STREAM* stream);

/* Moves a stream to ms (>= 0; past the end means the end), playing or not. Non-zero on success. */
FSOUND_API int FSOUND_Stream_SetTime(FSOUND_STREAM* stream, int ms);

/* Plays a stream from its position on a channel (FSOUND_ANY_CHANNEL or 0 to channels - 1); returns
 * the channel, or -1 on failure. A stream already playing keeps playing and returns its channel. */
FSOUND_API int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream);

/* Sets a playing channel's pan: only FSOUND_PAN_AS_RECORDED. Non-zero on success. */
FSOUND_API int FSOUND_SetPan(int channel, int pan);

/* A stream's position in ms: what the device has played, or the stepped position. 0 on failure. */
FSOUND_API int FSOUND_Stream_GetTime(FSOUND_STREAM* stream);

/* Stops a stream and frees its channel; the position stays where it stopped. Non-zero on success. */
FSOUND_API int FSOUND_Stream_Stop(FSOUND_STREAM* stream);

/* Closes every stream still open and the library; FSOUND_Init may be called again. */
FSOUND_API void FSOUND_Close(void);

#ifdef __cplusplus
}
#endif

#endif
