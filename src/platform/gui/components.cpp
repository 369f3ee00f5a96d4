/*
 * Makes GuiTexture known by name to the shared component registry.
 */
#include "platform/gui/components.h"

#include "platform/gui/gui_texture.h"

namespace cv {

void registerGuiComponents() { ComponentRegistry::instance().add<GuiTexture>("GuiTexture"); }

} // namespace cv
