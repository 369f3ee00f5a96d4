#pragma once
// The advertising SDK, by the operations the game uses: start it, hear that it is ready,
// keep an advert cached and show it. Backends call onReady on the main loop's thread.
#include <functional>

namespace cv {

class Adverts {
public:
    virtual ~Adverts() = default;
    // Starts the SDK; onReady runs when it reports that it is ready (perhaps never).
    virtual void initialise(std::function<void()> onReady) = 0;
    // Starts fetching an advert.
    virtual void cache() = 0;
    virtual bool isLoaded() = 0;
    // Shows the loaded advert over the game; the game does not wait for it.
    virtual void show() = 0;
};

}  // namespace cv
