// A box against a body made only of boxes (a crate on the truck's bed): Bullet's compound test,
// without the search tree, the world-space bounds and the second look at each part that it
// spends on any compound. Each part the box comes near is met by Bullet's own box test, with
// its own contact points, standing in for the body as Bullet's compound test has it.
#include "engine/physics/physics_parts.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <memory>
#include <vector>

namespace cv {
namespace {

// A part of the body: its bounds in the body's frame, and its test while the box is near.
struct Part {
    btVector3 low, high;
    btCollisionAlgorithm* algorithm;
};

}  // namespace

// Part lists of tests gone, handed to new ones, and one list of manifolds for all: a pair that
// meets again (a load that rode on its truck woken) allocates nothing. Part lists are Bullet's
// own memory, as the rest of a pair's test: made when two bodies first meet.
using PartList = btAlignedObjectArray<Part>;

struct BoxOnBoxesRoom {
    ~BoxOnBoxesRoom() {
        for (int i = 0; i < spareParts.size(); ++i) {
            spareParts[i]->~PartList();
            btAlignedFree(spareParts[i]);
        }
    }
    PartList* take() {
        if (spareParts.size() == 0) return new (btAlignedAlloc(sizeof(PartList), 16)) PartList;
        PartList* parts = spareParts[spareParts.size() - 1];
        spareParts.pop_back();
        return parts;
    }
    void giveBack(PartList* parts) {
        parts->resize(0);
        spareParts.push_back(parts);
    }
    btAlignedObjectArray<PartList*> spareParts;
    btManifoldArray manifolds;
};

namespace {

class BoxOnBoxesAlgorithm : public btActivatingCollisionAlgorithm {
public:
    BoxOnBoxesAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped, BoxOnBoxesRoom& room)
        : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped), room_(room), parts_(room.take()) {}

    ~BoxOnBoxesAlgorithm() override {
        for (int i = 0; i < parts().size(); ++i) drop(parts()[i].algorithm);
        room_.giveBack(parts_);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        const btCollisionObjectWrapper* bodyWrap = swapped_ ? body1 : body0;
        const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
        const auto& compound = *static_cast<const btCompoundShape*>(bodyWrap->getCollisionShape());
        if (parts().size() != compound.getNumChildShapes()) {
            for (int i = 0; i < parts().size(); ++i) drop(parts()[i].algorithm);
            parts().resize(compound.getNumChildShapes());
            for (int i = 0; i < parts().size(); ++i) {
                parts()[i].algorithm = nullptr;
                compound.getChildShape(i)->getAabb(compound.getChildTransform(i), parts()[i].low, parts()[i].high);
            }
        }
        // Points kept from the last step are brought up to date before new ones join them.
        for (int i = 0; i < parts().size(); ++i) {
            if (!parts()[i].algorithm) continue;
            room_.manifolds.resize(0);
            parts()[i].algorithm->getAllContactManifolds(room_.manifolds);
            for (int m = 0; m < room_.manifolds.size(); ++m)
                if (room_.manifolds[m]->getNumContacts()) {
                    result->setPersistentManifold(room_.manifolds[m]);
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
        for (int i = 0; i < parts().size(); ++i) {
            btCollisionAlgorithm*& algorithm = parts()[i].algorithm;
            if (!TestAabbAgainstAabb2(low, high, parts()[i].low, parts()[i].high)) {
                drop(algorithm);
                continue;
            }
            const btCollisionShape* part = compound.getChildShape(i);
            const btTransform partPose = pose * compound.getChildTransform(i);  // the wrapper holds it by reference
            const btCollisionObjectWrapper partWrap(bodyWrap, part, bodyWrap->getCollisionObject(), partPose, -1, i);
            if (!algorithm)
                algorithm = m_dispatcher->findAlgorithm(&partWrap, boxWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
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
            if (bodyFirst)
                result->setBody0Wrap(standIn);
            else
                result->setBody1Wrap(standIn);
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        for (int i = 0; i < parts().size(); ++i)
            if (parts()[i].algorithm) parts()[i].algorithm->getAllContactManifolds(manifolds);
    }

private:
    void drop(btCollisionAlgorithm*& algorithm) {
        if (!algorithm) return;
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
        algorithm = nullptr;
    }

    PartList& parts() { return *parts_; }

    bool swapped_;  // the body made of boxes is the pair's second object
    BoxOnBoxesRoom& room_;
    PartList* parts_;  // taken from room_ and given back
};

// The dispatcher's pool holds algorithms no larger than Bullet's own compound test.
static_assert(sizeof(BoxOnBoxesAlgorithm) <= sizeof(btCompoundCollisionAlgorithm));

}  // namespace

btCollisionAlgorithm* BoxOnBoxesCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                     const btCollisionObjectWrapper* body0,
                                                                     const btCollisionObjectWrapper* body1) {
    const btCollisionObjectWrapper* bodyWrap = m_swapped ? body1 : body0;
    if (!madeOfBoxes(*bodyWrap->getCollisionShape())) return bulletsOwn->CreateCollisionAlgorithm(info, body0, body1);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxOnBoxesAlgorithm));
    return new (memory) BoxOnBoxesAlgorithm(info, body0, body1, m_swapped, *room);
}

void useBoxOnBoxes(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config, BoxOnBoxesCreateFunc& first,
                   BoxOnBoxesCreateFunc& second) {
    first.bulletsOwn = config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    second.bulletsOwn = config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
    second.m_swapped = true;
    first.room = second.room = std::make_shared<BoxOnBoxesRoom>();
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &first);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &second);
}

}  // namespace cv
