#pragma once
// The native +1 recommendation button for an address.
#include <string>

namespace cv {

class PlusOne {
public:
    enum class Anchor { TopLeft, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomRight };

    virtual ~PlusOne() = default;
    // Makes the button for url with the plugin's size and annotation codes; false when the
    // platform has no such button (then no button exists).
    [[nodiscard]] virtual bool create(const std::string& url, int sizeCode, int annotationCode) = 0;
    virtual void setAnchor(Anchor anchor) = 0;
    virtual void setGravity(int gravity) = 0;
    virtual void setPosition(int x, int y) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void refresh() = 0;
};

}  // namespace cv
