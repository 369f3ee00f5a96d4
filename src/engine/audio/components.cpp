// The data names of the engine's audio room: the component type data files name, beside the
// class that runs it (its fields are listed by its describe()).
#include "engine/audio/components.h"

#include "engine/audio/audio_source.h"

namespace cv {

void registerAudioComponents() { ComponentRegistry::instance().add<AudioSource>("AudioSource"); }

}  // namespace cv
