#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace cv {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return owner_; }

    Transform* parent() const { return parent_; }
    // Re-parents; keepWorldPose keeps the world pose (otherwise the local values stay).
    void setParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    // Child by name, or by a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    Transform* root();

    const vec3& localPosition() const { return localPosition_; }
    const quat& localRotation() const { return localRotation_; }
    const vec3& localScale() const { return localScale_; }
    void setLocalPosition(const vec3& p);
    void setLocalRotation(const quat& q);
    void setLocalScale(const vec3& s);
    vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

    vec3 position() const;
    quat rotation() const;
    vec3 lossyScale() const;
    void setPosition(const vec3& p);
    void setRotation(const quat& q);
    vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    // Sets world position and rotation together (one walk up the parents).
    void setPositionAndRotation(const vec3& p, const quat& q);

    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }

    void translate(const vec3& offset, Space space = Space::Self);
    void rotate(const vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const vec3& point, const vec3& axis, float degrees);
    void lookAt(const vec3& target, const vec3& worldUp = {0, 1, 0});

    glm::mat4 localToWorldMatrix() const;
    vec3 transformPoint(const vec3& p) const;
    vec3 inverseTransformPoint(const vec3& p) const;
    vec3 inverseTransformDirection(const vec3& d) const { return glm::inverse(rotation()) * d; }

    // Counts every change of the local pose; physics uses it to notice moves made by scripts.
    unsigned long revision() const { return revision_; }

    // A watched transform also counts its changes, and those of its object's activity and layer,
    // in one count shared by every watched transform: the physics watches its fixed colliders and
    // their parents, and looks them over again only when that count has moved.
    void watch() { watched_ = true; }
    static unsigned long watchedChanges() { return watchedChanges_; }
    void noteChange() {
        if (watched_) ++watchedChanges_;
    }

private:
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    vec3 localPosition_{0.0f};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1.0f};
    unsigned long revision_ = 0;
    bool watched_ = false;
    static inline unsigned long watchedChanges_ = 0;

    void changed() {
        ++revision_;
        noteChange();
    }
};

}  // namespace cv
