// The data names of the engine's GUI room: the component type data files name, beside the
// class that runs it (its fields are listed by its describe()).
#include "engine/gui/components.h"

#include "engine/gui/gui_texture.h"

namespace cv {

void registerGuiComponents() { ComponentRegistry::instance().add<GuiTexture>("GuiTexture"); }

}  // namespace cv
