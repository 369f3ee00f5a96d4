#include "engine/audio/components.h"

#include "engine/audio/audio_source.h"

namespace cv {

void registerAudioComponents() { ComponentRegistry::instance().add<AudioSource>("AudioSource"); }

} // namespace cv
