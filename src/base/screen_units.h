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
// The width of the 16:10 design page fitted into the screen: W, at most 1.6 × H. Sizes taken
// from it keep their proportions on screens wider than 16:10, where W alone makes them too tall.
inline int pageW() { return W() < H() * 8 / 5 ? W() : H() * 8 / 5; }
inline float Pdiv(int n) { return static_cast<float>(pageW() / n); }
inline float Pover(float x) { return static_cast<float>(pageW()) / x; }
// The left edge of that page, centred on the screen.
inline float pageLeft() { return static_cast<float>(W() - pageW()) / 2; }

}  // namespace screenunits
