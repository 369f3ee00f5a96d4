#pragma once
namespace cv {
// Registers the path follower with the data-file loader.
void registerPathComponents();
}  // namespace cv
