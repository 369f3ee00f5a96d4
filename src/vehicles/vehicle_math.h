#pragma once
// Clamping as the vehicle scripts do it: a lower bound above the upper one is no error;
// the value is tested against the lower bound first.
inline float clampRange(float value, float lo, float hi) { return value < lo ? lo : value > hi ? hi : value; }
