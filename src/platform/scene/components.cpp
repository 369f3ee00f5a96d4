#include "platform/scene/components.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/camera.h"

namespace cv {

void registerSceneComponents() {
    ComponentRegistry& r = ComponentRegistry::instance();
    r.add<Camera>("Camera");
    r.add<AudioSource>("AudioSource");
}

} // namespace cv
