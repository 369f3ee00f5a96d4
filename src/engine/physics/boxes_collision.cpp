// A box against a body made only of boxes (a crate on the truck's bed): Bullet's compound test,
// without the search tree, the world-space bounds and the second look at each part that it
// spends on any compound. Each part the box comes near is met by Bullet's own box test, with
// its own contact points, standing in for the body as Bullet's compound test has it.
#include "engine/physics/physics_parts.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

namespace cv {
namespace {

class BoxOnBoxesAlgorithm : public btActivatingCollisionAlgorithm {
public:
    BoxOnBoxesAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped)
        : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped) {}

    ~BoxOnBoxesAlgorithm() override {
        for (int i = 0; i < parts_.size(); ++i) drop(parts_[i].algorithm);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        const btCollisionObjectWrapper* bodyWrap = swapped_ ? body1 : body0;
        const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
        const auto& compound = *static_cast<const btCompoundShape*>(bodyWrap->getCollisionShape());
        if (parts_.size() != compound.getNumChildShapes()) {
            for (int i = 0; i < parts_.size(); ++i) drop(parts_[i].algorithm);
            parts_.resize(compound.getNumChildShapes());
            for (int i = 0; i < parts_.size(); ++i) {
                parts_[i].algorithm = nullptr;
                compound.getChildShape(i)->getAabb(compound.getChildTransform(i), parts_[i].low, parts_[i].high);
            }
        }
        // Points kept from the last step are brought up to date before new ones join them.
        for (int i = 0; i < parts_.size(); ++i) {
            if (!parts_[i].algorithm) continue;
            manifolds_.resize(0);
            parts_[i].algorithm->getAllContactManifolds(manifolds_);
            for (int m = 0; m < manifolds_.size(); ++m)
                if (manifolds_[m]->getNumContacts()) {
                    result->setPersistentManifold(manifolds_[m]);
                    result->refreshContactPoints();
                    result->setPersistentManifold(nullptr);
                }
        }
        // The box's bounds in the body's frame, with room for points that may still be kept.
        const btTransform& pose = bodyWrap->getWorldTransform();
        btVector3 low, high;
        boxWrap->getCollisionShape()->getAabb(pose.inverseTimes(boxWrap->getWorldTransform()), low, high);
        const btScalar room = gContactBreakingThreshold + result->m_closestPointDistanceThreshold;
        low -= btVector3(room, room, room);
        high += btVector3(room, room, room);
        for (int i = 0; i < parts_.size(); ++i) {
            btCollisionAlgorithm*& algorithm = parts_[i].algorithm;
            if (!TestAabbAgainstAabb2(low, high, parts_[i].low, parts_[i].high)) {
                drop(algorithm);
                continue;
            }
            const btCollisionShape* part = compound.getChildShape(i);
            const btTransform partPose = pose * compound.getChildTransform(i);  // the wrapper holds it by reference
            const btCollisionObjectWrapper partWrap(bodyWrap, part, bodyWrap->getCollisionObject(), partPose, -1, i);
            if (!algorithm) algorithm = m_dispatcher->findAlgorithm(&partWrap, boxWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
            const bool bodyFirst = result->getBody0Internal() == bodyWrap->getCollisionObject();
            const btCollisionObjectWrapper* standIn = bodyFirst ? result->getBody0Wrap() : result->getBody1Wrap();
            if (bodyFirst) {
                result->setBody0Wrap(&partWrap);
                result->setShapeIdentifiersA(-1, i);
            } else {
                result->setBody1Wrap(&partWrap);
                result->setShapeIdentifiersB(-1, i);
            }
            algorithm->processCollision(&partWrap, boxWrap, info, result);
            if (bodyFirst) result->setBody0Wrap(standIn);
            else result->setBody1Wrap(standIn);
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        for (int i = 0; i < parts_.size(); ++i)
            if (parts_[i].algorithm) parts_[i].algorithm->getAllContactManifolds(manifolds);
    }

private:
    void drop(btCollisionAlgorithm*& algorithm) {
        if (!algorithm) return;
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
        algorithm = nullptr;
    }

    // A part of the body: its bounds in the body's frame, and its test while the box is near.
    struct Part {
        btVector3 low, high;
        btCollisionAlgorithm* algorithm;
    };
    bool swapped_;  // the body made of boxes is the pair's second object
    btAlignedObjectArray<Part> parts_;
    btManifoldArray manifolds_;
};

// The dispatcher's pool holds algorithms no larger than Bullet's own compound test.
static_assert(sizeof(BoxOnBoxesAlgorithm) <= sizeof(btCompoundCollisionAlgorithm));

} // namespace

btCollisionAlgorithm* BoxOnBoxesCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                      const btCollisionObjectWrapper* body0,
                                                                      const btCollisionObjectWrapper* body1) {
    const btCollisionObjectWrapper* bodyWrap = m_swapped ? body1 : body0;
    if (!madeOfBoxes(*bodyWrap->getCollisionShape()))
        return bulletsOwn->CreateCollisionAlgorithm(info, body0, body1);
    void* room = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxOnBoxesAlgorithm));
    return new (room) BoxOnBoxesAlgorithm(info, body0, body1, m_swapped);
}

void useBoxOnBoxes(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config, BoxOnBoxesCreateFunc& first,
                   BoxOnBoxesCreateFunc& second) {
    first.bulletsOwn = config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    second.bulletsOwn = config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
    second.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &first);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &second);
}

} // namespace cv
