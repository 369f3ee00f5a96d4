#pragma once
// The screen arithmetic of the screens: W and H are the screen's size in whole pixels;
// "W div n" divides the whole pixel count (towards zero) before it becomes a float,
// "W / x" is a floating-point division.
namespace screenunits {

int W();
int H();
inline float Wdiv(int n) { return static_cast<float>(W() / n); }
inline float Hdiv(int n) { return static_cast<float>(H() / n); }
inline float Wover(float x) { return static_cast<float>(W()) / x; }
inline float Hover(float x) { return static_cast<float>(H()) / x; }

} // namespace screenunits
