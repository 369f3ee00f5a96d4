#pragma once
namespace cv {
// Registers the sound components (audio sources) with the loader.
void registerAudioComponents();
}  // namespace cv
