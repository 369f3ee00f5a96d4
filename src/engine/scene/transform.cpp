/*
 * Stores only local position, rotation and scale, and derives world values by walking the parent
 * links whenever they are asked for, so nothing cached can go stale. World setters convert their
 * argument into the parent's space and pass it to the local setters, which refuse non-finite input
 * and count the change. Parent and child links are raw pointers kept in step from both ends by
 * setParent and the destructor. A change is counted on the changed transform alone: children move
 * with it, but their own revision stays the same.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace cv {
namespace {
bool rejectNonFinite(bool finite, const GameObject& owner, const char* what) {
    if (finite) return false;
    Log::error(std::string("refused a non-finite ") + what + " for object \"" + owner.name() + "\"");
    return true;
}

}  // namespace

Transform::~Transform() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* c : children_) {
        // Children are not deleted with their parent: they become roots and keep their local
        // values, so their world pose may jump. The link is cut first, so the refresh already sees
        // them without a parent.
        c->parent_ = nullptr;
        c->owner_.refreshActiveInHierarchy();
    }
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Walks from the new parent up to the root; meeting this transform there, or as the new parent
    // itself, would close a loop and make every upward walk endless.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::error("cannot make \"" + owner_.name() + "\" a child of its own descendant");
            return;
        }
    // The world pose has to be read before the links change, because these getters walk through
    // parent_.
    const vec3 pos = position();
    const quat rot = rotation();
    const vec3 scale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.refreshActiveInHierarchy();
    if (keepWorldPose) {
        setPositionAndRotation(pos, rot);
        const vec3 parentScale = parent_ ? parent_->lossyScale() : vec3(1.0f);
        // World scale 2 under a parent of scale 4 gives local scale 0.5. A parent scale of 0 gives
        // a non-finite quotient, which setLocalScale refuses, leaving the old local scale.
        setLocalScale(scale / parentScale);
    }
    // Needed when the local values stay, as no setter has then counted the change. With
    // keepWorldPose the revision rises several times, so compare it for difference, not for a
    // number of moves.
    changed();
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // If the first child named "arm" has no "hand", the path "arm/hand" goes on to the next
        // child named "arm".
        if (Transform* found = c->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::setLocalPosition(const vec3& p) {
    if (rejectNonFinite(isFinite(p), owner_, "position")) return;
    localPosition_ = p;
    changed();
}

void Transform::setLocalRotation(const quat& q) {
    const float length = glm::length(q);
    // A length near zero is refused as well, since the division below needs a usable length. A
    // quaternion (2, 0, 0, 0) is stored as (1, 0, 0, 0).
    if (rejectNonFinite(isFinite(q) && length > 1e-6f, owner_, "rotation")) return;
    localRotation_ = q * (1.0f / length);  // glm::normalize, its length not worked out again
    changed();
}

void Transform::setLocalScale(const vec3& s) {
    if (rejectNonFinite(isFinite(s), owner_, "scale")) return;
    localScale_ = s;
    changed();
}

// The own origin needs no turn or scale: the walk starts at the parent.
vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

quat Transform::rotation() const {
    quat rot = localRotation_;
    // Parents multiply on the left, so the local turn applies first and the root's turn last.
    for (const Transform* p = parent_; p; p = p->parent_) rot = p->localRotation_ * rot;
    return rot;
}

// Multiplies the scales axis by axis and leaves rotations out, so it is only approximate when a
// turned child sits under a parent scaled unevenly.
vec3 Transform::lossyScale() const {
    vec3 scale = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) scale = p->localScale_ * scale;
    return scale;
}

void Transform::setPosition(const vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(const quat& q) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

// Both conversions depend on the parents alone, so their order does not matter; if one value is
// refused, the other is still applied.
void Transform::setPositionAndRotation(const vec3& p, const quat& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::translate(const vec3& offset, Space space) {
    // A Self offset is turned but not scaled, so its length is in world units.
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const vec3& eulerDegrees, Space space) {
    const quat turn = eulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as in the other
    // branch, about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::rotate(const vec3& axis, float degrees, Space space) {
    const quat turn = angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::rotateAround(const vec3& point, const vec3& axis, float degrees) {
    const quat turn = angleAxis(degrees, axis);
    // The offset from the pivot and the rotation get the same turn. With the pivot at x = 1 and
    // the object at x = 3, 180 degrees about the y axis puts it at x = -1.
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::lookAt(const vec3& target, const vec3& worldUp) {
    const vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is left as it is.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m(1.0f);
    for (const Transform* t = this; t; t = t->parent_) {
        // Read from the right: scale, then turn, then move, the same order transformPoint uses.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition_) * glm::mat4_cast(t->localRotation_) *
                          glm::scale(glm::mat4(1.0f), t->localScale_);
        m = local * m;
    }
    return m;
}

vec3 Transform::transformPoint(const vec3& p) const {
    vec3 out = p;
    for (const Transform* t = this; t; t = t->parent_)
        out = t->localPosition_ + t->localRotation_ * (t->localScale_ * out);
    return out;
}

vec3 Transform::inverseTransformPoint(const vec3& p) const {
    // The recursion reaches the root first, so the outermost transform is undone first. Each level
    // then reverses transformPoint: with local position 10 and scale 2, point 1 maps to 12, and
    // (12 - 10) / 2 gives 1 again.
    const vec3 local = parent_ ? parent_->inverseTransformPoint(p) : p;
    return (glm::inverse(localRotation_) * (local - localPosition_)) / localScale_;
}

}  // namespace cv
