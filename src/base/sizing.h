#pragma once
// The sizing rules every screen uses on its GUI texture elements.
#include "engine/gui/gui_texture.h"

// Reference sizing through guiControl: the authored pixel size is the size on a screen pageres
// pixels wide. The pixel rectangle becomes (offset.x, offset.y, W / ydashval, W / zval), where W
// is the page width (screenunits::pageW). An element authored as the whole page (pageres ×
// pageres · 5/8 or more) is a backdrop and becomes (offset.x, offset.y, W, H) of the screen.
// Sizing always starts from the size the scene authored (GuiTexture::authoredInset), so the
// same sizing after a resize gives the element its size at the new screen size, never a size
// scaled twice. An element authored without a width or height is logged and left as it is.
void referenceSizing(cv::GuiTexture& element, float pageres = 1280, float minscreen = 480, cv::vec2 offset = {0, 0});

// Page sizing on the design page: (0, 0, Width / pageWidth × W, Height / pageHeight × H).
void Sizer(cv::GuiTexture& element, float Width, float Height, float pageWidth = 1280, float pageHeight = 800);

// Fixed fractions: (0, 0, width, height) with sizes the screen worked out from W and H.
void fixedSize(cv::GuiTexture& element, float width, float height);
