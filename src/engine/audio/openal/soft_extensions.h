#pragma once
// The few names of OpenAL Soft's extensions the backend uses, for OpenAL implementations that
// ship no AL/alext.h (Emscripten's). The backend asks for each extension before it uses it.
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
