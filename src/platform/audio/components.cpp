/*
 * Makes AudioSource available from the component registry under the name "AudioSource".
 */
#include "platform/audio/components.h"

#include "platform/audio/audio_source.h"

namespace cv {

void registerAudioComponents() { ComponentRegistry::instance().add<AudioSource>("AudioSource"); }

} // namespace cv
