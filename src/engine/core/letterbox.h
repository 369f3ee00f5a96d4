#pragma once
// The part of a window the game draws in: the whole window when its aspect lies between
// 4:3 and 21:9, otherwise the largest box of the nearest of those two aspects, centred,
// with black bars beside it (too wide) or above and below it (too tall, or portrait).

namespace cv {

// Pixels; left and bottom are counted from the window's bottom-left corner.
struct Box {
    int left = 0, bottom = 0, width = 0, height = 0;

    int top(int windowHeight) const { return windowHeight - bottom - height; }  // rows above the box
    bool operator==(const Box&) const = default;
};

Box letterbox(int windowWidth, int windowHeight);

}  // namespace cv
