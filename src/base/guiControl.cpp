/*
 * Computes button scaling through static fields, in a fixed order: ydashfun needs the result of
 * xdashfun, and zfun needs both xval and ydashval.
 */
#include "base/guiControl.h"

float guiControl::xval = 0;
float guiControl::xdashval = 0;
float guiControl::ydashval = 0;
float guiControl::zval = 0;

void guiControl::xfun(float buttonwidth, float buttonheight) { xval = buttonwidth / buttonheight; }

void guiControl::xdashfun(float buttonwidth, float pageres, float minscreen) {
    const float product = buttonwidth * minscreen;
    xdashval = product / pageres;
}

void guiControl::ydashfun(float minscreen, float xdash) { ydashval = minscreen / xdash; }

void guiControl::zfun() { zval = xval * ydashval; }

// A 200 x 100 button with pageres 800 and minscreen 400 gives xval 2, xdashval 100, ydashval 4 and
// zval 8.
void guiControl::buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen) {
    xfun(buttonwidth, buttonheight);
    xdashfun(buttonwidth, pageres, minscreen);
    ydashfun(minscreen, xdashval);
    zfun();
}
