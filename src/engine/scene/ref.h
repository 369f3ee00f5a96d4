#pragma once
// A handle to a scene object or component that reads as null once the object has
// ended, so handles kept in class-wide members never dangle across scene loads.
#include <memory>

#include "engine/scene/game_object.h"

namespace cv {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { *this = target; }
    Ref& operator=(T* target) {
        ptr_ = target;
        token_ = target ? ownerOf(*target).aliveToken() : std::weak_ptr<const bool>{};
        return *this;
    }

    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    static const GameObject& ownerOf(const GameObject& o) { return o; }
    static const GameObject& ownerOf(const Component& c) { return c.gameObject(); }

    T* ptr_ = nullptr;
    std::weak_ptr<const bool> token_;
};

}  // namespace cv
