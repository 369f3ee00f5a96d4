#include "engine/gui/components.h"

#include "engine/gui/gui_texture.h"

namespace cv {

void registerGuiComponents() { ComponentRegistry::instance().add<GuiTexture>("GuiTexture"); }

} // namespace cv
