#pragma once
// Reference sizing: an element authored at buttonwidth x buttonheight for a screen pageres
// pixels wide is shown at W / ydashval x W / zval. The results are class-wide and overwritten
// by every sizing; read them right after buttoncalculations.
class guiControl {
public:
    static float xval;
    static float xdashval;
    static float ydashval;
    static float zval;

    static void xfun(float buttonwidth, float buttonheight);
    static void xdashfun(float buttonwidth, float pageres, float minscreen);
    static void ydashfun(float minscreen, float xdash);
    static void zfun();
    static void buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen);
};
