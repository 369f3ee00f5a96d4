// Ray casts, the camera's screen ray, layer filtering and the static triangle mesh.
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <functional>
#include <map>

#include "physics/physics_fixture.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"

using cv::vec3;

TEST_F(PhysicsTest, RaycastReportsTheClosestHitWithinItsDistance) {
    box("Near", {0, 0, 5}, {1, 1, 1});
    box("Far", {0, 0, 10}, {1, 1, 1});
    cv::RaycastHit hit;
    ASSERT_TRUE(cv::Physics::raycast(vec3(0), vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name(), "Near");
    // Near is 1 deep around z = 5, so the ray enters it at 4.5, and the normal there points back
    // towards the origin.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.collider, hit.gameObject->getComponent<cv::BoxCollider>());
    // A reach of 4.0 ends half a unit before Near's face. The ray after it looks along -z, where
    // nothing stands.
    EXPECT_FALSE(cv::Physics::raycast(vec3(0), vec3(0, 0, 1), hit, 4.0f));
    EXPECT_FALSE(cv::Physics::raycast(vec3(0), vec3(0, 0, -1), hit));
}

TEST_F(PhysicsTest, RaysDownOntoAHugeBoxMeetItsTopExactly) {
    // A long road box lying 1 cm above a wide grass box, as in the test-drive scene.
    box("grass", {0, -0.5f, 300}, {600, 1, 900});
    // The top lies at -0.24 + 0.25 = 0.01, while the top of the grass is at -0.5 + 0.5 = 0.
    box("road", {0, -0.24f, 330}, {14, 0.5f, 720});
    // Each origin is above the road, which covers x from -7 to 7 and z from -30 to 690, so the
    // grass below it must not be the one reported.
    for (const vec3 origin : {vec3(-1.2f, 0.5f, 57), vec3(3, 1, -20), vec3(-6.5f, 0.3f, 600)}) {
        cv::RaycastHit hit;
        ASSERT_TRUE(cv::Physics::raycast(origin, vec3(0, -1, 0), hit));
        EXPECT_EQ(hit.gameObject->name(), "road");
        // The tolerance is a hundredth of the gap between the two tops, so a hit on the grass, or
        // one blurred by the size of the boxes, fails here.
        EXPECT_NEAR(hit.point.y, 0.01f, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    }
}

TEST_F(PhysicsTest, RaycastSkipsLayersOutsideItsMask) {
    cv::GameObject& nearBox = box("Near", {0, 0, 5}, {1, 1, 1});
    nearBox.setLayer(cv::layerIndex("Traffic"));
    box("Far", {0, 0, 10}, {1, 1, 1});
    cv::RaycastHit hit;
    // The mask holds every layer but Traffic. Near still stands first on the ray, but has to be
    // passed over without ending the search, so that Far is found behind it.
    ASSERT_TRUE(cv::Physics::raycast(vec3(0), vec3(0, 0, 1), hit, cv::Physics::kInfinity,
                                     ~cv::layerBit(cv::layerIndex("Traffic"))));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}

TEST_F(PhysicsTest, RaycastNamesTheChildColliderAndItsBody) {
    cv::GameObject& truck = engine.world().createPending("truck");
    // The truck has a body but no collider of its own; the two children supply its shapes.
    truck.addComponent<cv::RigidBody>().setUseGravity(false);
    cv::GameObject& cab = engine.world().createPending("cab", &truck.transform());
    cab.transform().setLocalPosition({0, 0, 5});
    cab.addComponent<cv::BoxCollider>();
    cv::GameObject& bed = engine.world().createPending("bed", &truck.transform());
    bed.transform().setLocalPosition({3, 0, 5});
    bed.addComponent<cv::BoxCollider>();
    engine.world().activatePending({&truck, &cab, &bed});
    cv::RaycastHit hit;
    // No frame has run since the activation, so the ray itself has to find the new body. It runs
    // along x = 3, through the centre of bed and beside cab, which is centred at x = 0.
    ASSERT_TRUE(cv::Physics::raycast(vec3(3, 0, 0), vec3(0, 0, 1), hit));
    // The hit names two objects: the child that holds the collider, and the body of the parent
    // that the child belongs to.
    EXPECT_EQ(hit.gameObject, &bed);
    EXPECT_EQ(hit.rigidbody, truck.getComponent<cv::RigidBody>());
}

TEST_F(PhysicsTest, ScreenPointRayOfTheMainCameraHitsWhatItShows) {
    cv::GameObject& cam = engine.world().createObject("Main Camera");
    // raycastFromScreen is given no camera, so the scene has to offer one that counts as the main
    // camera.
    cam.setTag("MainCamera");
    cam.addComponent<cv::Camera>();
    box("Marker", {2, 0, 10}, {1, 1, 1});
    cv::RaycastHit hit;
    const cv::ScreenSize screen = engine.screen();
    // The middle of the screen looks straight ahead along z, and Marker begins only at x = 1.5, so
    // this ray passes beside it.
    EXPECT_FALSE(cv::Physics::raycastFromScreen({screen.width / 2.0f, screen.height / 2.0f}, hit));
    // Projects the centre of Marker to a screen point and casts back through that point. This hits
    // only if the two conversions undo each other, including the direction in which y grows.
    const vec3 shown = cam.getComponent<cv::Camera>()->worldToScreenPoint({2, 0, 10}, screen.width, screen.height);
    ASSERT_TRUE(cv::Physics::raycastFromScreen({shown.x, shown.y}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Marker");
}

TEST_F(PhysicsTest, RaycastsSeeObjectsMadeOrMovedWhileTimeStandsStill) {
    // Frames still run below, but with a time scale of 0 the simulation gets no time to advance,
    // so rays cannot rely on a physics step to bring colliders up to date.
    engine.clock().setTimeScale(0);
    cv::GameObject& marker = box("Marker", {0, 0, 5}, {1, 1, 1});
    steps(1);
    cv::RaycastHit hit;
    ASSERT_TRUE(cv::Physics::raycast(vec3(0), vec3(0, 0, 1), hit));
    // There is no frame between the move and the next ray: the raycast has to pick up the new
    // position itself. The front face is then at 8 - 0.5 = 7.5.
    marker.transform().setPosition({0, 0, 8});
    ASSERT_TRUE(cv::Physics::raycast(vec3(0), vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

// A fixed collider that has settled is looked at again only when something of its own changed:
// each change, made to the collider's object or to its parent, reaches the next ray.
TEST_F(PhysicsTest, RaysSeeEveryChangeOfASettledFixedCollider) {
    struct Case {
        const char* change;
        std::function<void(cv::GameObject& holder, cv::GameObject& wall, cv::GameObject& elsewhere)> apply;
        float distance;  // of the first hit along +z afterwards; 0: nothing is hit
    };
    // Wall starts at z = 5 under Holder, which is at the origin, with its face at 4.5. Moving
    // Holder to z = 3 puts the face at 3 + 5 - 0.5 = 7.5. Under Elsewhere, at z = 5, Wall keeps
    // its local position and the face comes to 5 + 5 - 0.5 = 9.5.
    const Case cases[] = {
        {"its parent moves",
         [](cv::GameObject& h, cv::GameObject&, cv::GameObject&) {
             h.transform().setPosition({0, 0, 3});
         },
         7.5f},
        {"its parent is switched off", [](cv::GameObject& h, cv::GameObject&, cv::GameObject&) { h.setActive(false); },
         0},
        {"it goes to an ignored layer",
         [](cv::GameObject&, cv::GameObject& w, cv::GameObject&) { w.setLayer(cv::layerIndex("Traffic")); }, 0},
        {"it moves to another parent",
         [](cv::GameObject&, cv::GameObject& w, cv::GameObject& e) { w.transform().setParent(&e.transform(), false); },
         9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Loading the empty scene again removes the objects of the case before, whose wall could
        // otherwise stop this case's ray.
        ASSERT_TRUE(engine.scenes().load("empty"));
        cv::GameObject& holder = engine.world().createPending("Holder");
        engine.world().activatePending({&holder});
        // Elsewhere has no collider, so it can become a parent later without ever being hit
        // itself.
        cv::GameObject& elsewhere = engine.world().createPending("Elsewhere");
        elsewhere.transform().setPosition({0, 0, 5});
        engine.world().activatePending({&elsewhere});
        cv::GameObject& wall = box("Wall", {0, 0, 5}, {1, 1, 1}, 0, &holder.transform());
        steps(3);  // settled in the broadphase
        cv::RaycastHit hit;
        // Shows that the wall is met while it is unchanged, so a miss further down can only come
        // from the change.
        ASSERT_TRUE(cv::Physics::raycast(vec3(0), vec3(0, 0, 1), hit));
        steps(3);
        // The ray follows with no frame in between, so the change has to be noticed by the raycast
        // and not by the next step.
        c.apply(holder, wall, elsewhere);
        // The mask leaves out Traffic in all cases, but it matters only to the one that moves the
        // wall to that layer.
        const bool met = cv::Physics::raycast(vec3(0), vec3(0, 0, 1), hit, cv::Physics::kInfinity,
                                              ~cv::layerBit(cv::layerIndex("Traffic")));
        EXPECT_EQ(met, c.distance > 0);
        if (met) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    ground();
    cv::GameObject& crate = box("Crate", {0, 2, 0}, {1, 1, 1}, 1);
    crate.setLayer(cv::layerIndex("Cargo"));
    cv::Physics::ignoreLayerCollision(cv::layerIndex("Cargo"), cv::layerIndex("Default"));
    // Asked with the two layers the other way round from the call above: the setting belongs to
    // the pair, not to an order.
    EXPECT_TRUE(cv::Physics::getIgnoreLayerCollision(cv::layerIndex("Default"), cv::layerIndex("Cargo")));
    seconds(1.5f);
    // The ground reaches down to y = -1, so a crate below -2 has passed right through it and is
    // not merely sunk in. Free fall for 1.5 s covers about 11 m, which leaves plenty of room.
    EXPECT_LT(crate.transform().position().y, -2);
    // The last argument, false, takes the exception back, so the same two layers collide again.
    cv::Physics::ignoreLayerCollision(cv::layerIndex("Cargo"), cv::layerIndex("Default"), false);
    crate.transform().setPosition({0, 2, 0});
    // The long fall left the crate with speed. Clearing it makes this a drop from rest, which ends
    // with the crate's centre half its height above the ground.
    body(crate).setVelocity(vec3(0));
    seconds(2);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, StaticTriangleMeshHoldsABodyUp) {
    cv::GameObject& road = engine.world().createPending("road");
    // Four corners and two triangles that share the diagonal from corner 0 to corner 2. The index
    // order makes (b - a) x (c - a) point up for both, so the surface faces the ball.
    road.addComponent<cv::MeshCollider>().setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                  {0, 2, 1, 0, 3, 2});
    engine.world().activatePending({&road});
    cv::GameObject& ball = engine.world().createPending("ball");
    // Equal x and z put the ball right over the shared diagonal, so it lands on the seam between
    // the triangles.
    ball.transform().setPosition({1, 3, 1});
    ball.addComponent<cv::SphereCollider>().radius = 0.5f;
    ball.addComponent<cv::RigidBody>();
    engine.world().activatePending({&ball});
    seconds(2);
    // The mesh lies at y = 0, so a ball at rest has its centre one radius above it.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    cv::RaycastHit hit;
    // This ray also comes down on the diagonal, so a hit on the common edge of two triangles must
    // not be lost.
    ASSERT_TRUE(cv::Physics::raycast(vec3(-5, 1, -5), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject, &road);
}

// Rays on a mesh go through its grid of leaves (mesh_ray_grid.h) when they are short enough:
// each must meet what Bullet's own ray test meets, to the bit. A bumpy mesh with a flat part
// (neighbours tie there) on a turned object; rays down, slanted over a few cells, through
// corners, and long ones (Bullet's walk).
TEST_F(PhysicsTest, RaysOnAMeshMeetWhatBulletsOwnRayTestMeets) {
    std::vector<vec3> corners;
    std::vector<int> triangles;
    constexpr int kSide = 40;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            // Corners stand 0.7 apart, so the mesh runs from 0 to 39 * 0.7 = 27.3 along both axes.
            const float x = 0.7f * static_cast<float>(i), z = 0.7f * static_cast<float>(j);
            corners.push_back({x, i < 10 ? 0.0f : 0.3f * std::sin(x * 1.3f) * std::cos(z * 0.7f), z});
        }
    for (int i = 0; i + 1 < kSide; ++i)
        for (int j = 0; j + 1 < kSide; ++j) {
            // Corners are stored row by row in i, so b is the neighbour in z, c the one in x and d
            // the one across. For i = 1, j = 2 they are 42, 43, 82 and 83. Both triangles use the
            // edge a-d and are wound to face up.
            const int a = i * kSide + j, b = a + 1, c = a + kSide, d = c + 1;
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
    cv::GameObject& ground = engine.world().createPending("bumps");
    ground.transform().setPosition({-12, 0.5f, -9});
    // With the turn, world axes no longer run along the rows of the mesh, so a ray has to be taken
    // into the object's frame correctly to find the right cells.
    ground.transform().setRotation(glm::angleAxis(glm::radians(20.0f), vec3(0, 1, 0)));
    ground.addComponent<cv::MeshCollider>().setMesh(corners, triangles);
    engine.world().activatePending({&ground});
    steps(1);

    struct Way {
        const char* name;
        vec3 direction;
        float length;
    };
    const Way ways[] = {
        {"down", {0, -1, 0}, 3}, {"slanted over a few cells", {0.2f, -1, 0.15f}, 3}, {"long", {1, -0.3f, 0.5f}, 40}};
    const cv::Transform& frame = ground.transform();
    unsigned seed = 7;
    const auto next = [&seed] {
        // The fixed seed gives the same rays on every run. Unsigned overflow wraps by definition,
        // and the shift binds tighter than the mask, so 16 bits are kept and the result lies in
        // [0, 1).
        return static_cast<float>((seed = seed * 1103515245u + 12345u) >> 8 & 0xffff) / 65536;
    };
    int hits = 0;
    for (const Way& way : ways)
        for (int k = 0; k < 300; ++k) {
            // Every third ray from straight above a corner of the mesh (where triangles meet).
            const float u = k % 3 == 0 ? 0.7f * static_cast<float>(k % 37) : 27 * next();
            // Random values stay below 27 and so inside the mesh. The corner rays use indices
            // below 37 and 23, which exist in a side of 40: k = 75 gives u = 0.7 * 1 and w = 0.7 *
            // 6.
            const float w = k % 3 == 0 ? 0.7f * static_cast<float>(k % 23) : 27 * next();
            // The start is 1.2 above the mesh's base plane and the bumps rise at most 0.3, so each
            // ray begins above the surface.
            const vec3 origin = frame.transformPoint({u, 0, w}) + vec3(0, 1.2f, 0);
            cv::RaycastHit hit;
            const bool met = cv::Physics::raycast(origin, way.direction, hit, way.length);
            // The length counts along the unit direction, so the end point needs the normalized
            // one. The long direction measures about 1.16; used as it is, Bullet's ray would be 46
            // long instead of 40.
            const vec3 to = origin + glm::normalize(way.direction) * way.length;
            btCollisionWorld::ClosestRayResultCallback bullets(btVector3(origin.x, origin.y, origin.z),
                                                               btVector3(to.x, to.y, to.z));
            // The mesh is the only collider here, so the closest hit in Bullet's whole world is
            // the hit on the mesh.
            engine.system<cv::PhysicsWorld>()->bullet().rayTest(bullets.m_rayFromWorld, bullets.m_rayToWorld, bullets);
            ASSERT_EQ(met, bullets.hasHit()) << way.name << " ray " << k;
            if (!met) continue;
            ++hits;
            // Compared without a tolerance: the fraction found on the grid has to be the very same
            // float that Bullet finds.
            EXPECT_EQ(hit.distance, bullets.m_closestHitFraction * way.length) << way.name << " ray " << k;
            const btVector3 n = bullets.m_hitNormalWorld;
            EXPECT_EQ(hit.normal, glm::normalize(vec3(n.x(), n.y(), n.z()))) << way.name << " ray " << k;
        }
    // Rays that miss in both tests compare nothing more, so over 800 of the 900 have to hit for
    // the agreement to mean something.
    EXPECT_GT(hits, 800);
}

// Equal meshes share Bullet's tree (built once a process), unequal ones do not; the tree
// outlives the shape it was built for. Each mesh meets rays as a shape built on its own does.
TEST_F(PhysicsTest, EqualMeshesShareTheirTreeAndMeetRaysAsTheirOwn) {
    const auto bumps = [](float height) {
        std::vector<vec3> corners;
        std::vector<int> triangles;
        constexpr int kSide = 12;
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j)
                corners.push_back({static_cast<float>(i), height * std::sin(0.9f * static_cast<float>(i * j)),
                                   static_cast<float>(j)});
        for (int i = 0; i + 1 < kSide; ++i)
            for (int j = 0; j + 1 < kSide; ++j) {
                const int a = i * kSide + j, b = a + 1, c = a + kSide, d = c + 1;
                triangles.insert(triangles.end(), {a, b, d, a, d, c});
            }
        return std::pair(corners, triangles);
    };
    const auto ground = [&](const char* name, float x, float height) -> cv::GameObject& {
        cv::GameObject& g = engine.world().createPending(name);
        // The meshes are 11 wide and stand 100 apart, so no ray meets two of them, and the x
        // position tells the objects apart below.
        g.transform().setPosition({x, 0, 0});
        const auto [corners, triangles] = bumps(height);
        g.addComponent<cv::MeshCollider>().setMesh(corners, triangles);
        engine.world().activatePending({&g});
        return g;
    };
    // first and again get the same height and thus identical corners and triangles; other has the
    // same triangles but different corners.
    cv::GameObject& first = ground("first", 0, 0.4f);
    ground("other", 100, 0.5f);
    ground("again", 200, 0.4f);
    steps(1);
    // Float keys work here because 0, 100 and 200 are exact, so a lookup finds the entry stored
    // from the object's origin.
    std::map<float, const btOptimizedBvh*> trees;  // by the object's x
    btCollisionWorld& bullet = engine.system<cv::PhysicsWorld>()->bullet();
    for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
        btCollisionObject* o = bullet.getCollisionObjectArray()[i];
        // The type check has to come before the cast, which does not check anything itself and
        // would misread any other shape.
        if (o->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
            trees[o->getWorldTransform().getOrigin().x()] =
                static_cast<btBvhTriangleMeshShape*>(o->getCollisionShape())->getOptimizedBvh();
    }
    // Checked before the lookups: operator[] adds a null entry for a missing key, and two nulls
    // would pass as a shared tree.
    ASSERT_EQ(trees.size(), 3u);
    EXPECT_EQ(trees[0], trees[200]);
    EXPECT_NE(trees[0], trees[100]);

    // first and again share a tree. With first gone, the rays on again below show that the tree is
    // still there to be used.
    engine.world().destroy(first);
    steps(1);
    // The heights must match those given to other and again above, or the reference mesh would be
    // a different one.
    for (const auto& [x, height] : {std::pair(100.0f, 0.5f), std::pair(200.0f, 0.4f)}) {
        // The same mesh on its own, with a tree of its own.
        const auto [corners, triangles] = bumps(height);
        btTriangleMesh mesh;
        for (size_t t = 0; t < triangles.size(); t += 3) {
            btVector3 c[3];
            for (int k = 0; k < 3; ++k) {
                const vec3 v = corners[static_cast<size_t>(triangles[t + static_cast<size_t>(k)])];
                c[k] = btVector3(v.x, v.y, v.z);
            }
            mesh.addTriangle(c[0], c[1], c[2]);
        }
        // The shape refers to the mesh and the object below refers to the shape. Declared in this
        // order, they are destroyed in reverse, so none outlives what it points to.
        btBvhTriangleMeshShape own(&mesh, true);
        btCollisionObject ownObject;
        ownObject.setCollisionShape(&own);
        ownObject.getWorldTransform().setOrigin(btVector3(x, 0, 0));
        for (int k = 0; k < 40; ++k) {
            // x goes up to 0.5 + 0.26 * 39 = 10.64 and z up to 3.3, both inside the 11 by 11 mesh.
            // A ray from y = 2 with length 5 crosses any height of at most 0.5, so each one must
            // hit.
            const vec3 origin(x + 0.5f + 0.26f * static_cast<float>(k), 2, 0.3f + 0.25f * static_cast<float>(k % 13));
            cv::RaycastHit hit;
            ASSERT_TRUE(cv::Physics::raycast(origin, {0, -1, 0}, hit, 5)) << x << " ray " << k;
            btCollisionWorld::ClosestRayResultCallback alone(btVector3(origin.x, origin.y, origin.z),
                                                             btVector3(origin.x, origin.y - 5, origin.z));
            // Tests the ray against this one object without adding it to a world, so the engine's
            // world and its shared trees play no part in the reference.
            btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), alone.m_rayFromWorld),
                                            btTransform(btMatrix3x3::getIdentity(), alone.m_rayToWorld), &ownObject,
                                            &own, ownObject.getWorldTransform(), alone);
            ASSERT_TRUE(alone.hasHit());
            EXPECT_EQ(hit.distance, alone.m_closestHitFraction * 5) << x << " ray " << k;
        }
    }
}

TEST_F(PhysicsTest, MeshWithBadTrianglesIsReportedAndCollidesWithNothing) {
    cv::GameObject& road = engine.world().createPending("road");
    // With three corners the valid indices are 0 to 2, so the 7 makes the only triangle invalid.
    road.addComponent<cv::MeshCollider>().setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}}, {0, 2, 7});
    engine.world().activatePending({&road});
    cv::GameObject& crate = box("Crate", {0, 2, 0}, {1, 1, 1}, 1);
    seconds(1);
    EXPECT_TRUE(cv::Log::contains("outside the vertex list"));
    // A solid road would have held the crate at y = 0.5. One second of free fall takes it from 2
    // to about -2.9 instead.
    EXPECT_LT(crate.transform().position().y, 0);
}

TEST_F(PhysicsTest, BodiesComeFromSceneFiles) {
    // Ground has no Rigidbody and stays fixed. The final height depends on what is read for the
    // capsule: lying down, it rests with its centre one radius, 0.25, above the ground.
    engine.scenes().addScene("yard", R"(objects:
  - name: Ground
    position: [0, -0.5, 0]
    components:
      - type: BoxCollider
        size: [50, 1, 50]
  - name: Crate
    layer: Cargo
    position: [0, 4, 0]
    components:
      - type: Rigidbody
        mass: 25
        drag: 0.5
        useGravity: true
      - type: CapsuleCollider
        radius: 0.25
        height: 1
        direction: 2
        friction: 0.9
)");
    ASSERT_TRUE(engine.scenes().load("yard"));
    seconds(3);
    cv::GameObject* crate = engine.world().find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(body(*crate).mass(), 25);
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.03f);  // lying on its side
}

// Rays that look only for the truck give what the whole world's ray test gives when its first
// hit is on the truck, and nothing otherwise.
TEST_F(PhysicsTest, RaysOntoABodyAgreeWithTheWholeWorldsRays) {
    cv::GameObject& truck = engine.world().createPending("truck");
    truck.addComponent<cv::RigidBody>().setUseGravity(false);
    cv::GameObject& bed = engine.world().createPending("bed", &truck.transform());
    // The bed is 1 high around y = 0.5, so its top is at y = 1 and its underside at 0.
    bed.transform().setLocalPosition({0, 0.5f, 0});
    bed.addComponent<cv::BoxCollider>().size = {4, 1, 4};
    cv::GameObject& dome = engine.world().createPending("dome", &truck.transform());
    dome.transform().setLocalPosition({6, 0.5f, 0});
    dome.addComponent<cv::SphereCollider>().radius = 0.5f;  // not a box: Bullet's own test
    engine.world().activatePending({&truck, &bed, &dome});
    // The turn makes a ray work in the body's own frame. It also carries the dome from x = 6 to
    // about (5.73, 0.5, -1.77), which is where the dome's ray below starts from.
    truck.transform().setRotation(glm::angleAxis(0.3f, vec3(0, 1, 0)));
    box("plank", {1.5f, 1.2f, 0}, {1, 0.1f, 1});
    box("wall", {-1.5f, 1.5f, 0}, {0.4f, 1, 0.4f});
    cv::GameObject& gate = box("gate", {0, 1.3f, 1.5f}, {1, 0.2f, 1});
    gate.getComponent<cv::BoxCollider>()->isTrigger = true;
    gate.getComponent<cv::BoxCollider>()->refresh();
    // lower fills y from 1 to 1.5, right on the bed, and upper from 1.5 to 2, right on lower.
    cv::GameObject& lower = box("lower", {0, 1.25f, 0}, {0.5f, 0.5f, 0.5f}, 20);
    cv::GameObject& upper = box("upper", {0, 1.75f, 0}, {0.5f, 0.5f, 0.5f}, 20);
    body(lower).setUseGravity(false);
    body(upper).setUseGravity(false);
    struct Case {
        const char* what;
        vec3 origin;
        float reach;
        // Rays that start at the centre of a crate leave out that crate's own body, so they report
        // what it stands on.
        const cv::GameObject* ignoring;
        bool hitTriggers;
    };
    // The bed's top at y = 1 decides most cases. Past lower the ray meets it after 0.25; past
    // upper it meets lower first. The plank's top at 1.25 stops the third ray. The short ray ends
    // at 1.8 - 0.5 = 1.3, above the bed.
    const Case cases[] = {
        {"a crate on the bed", {0, 1.25f, 0}, 1.5f, &lower, false},
        {"a crate on a crate", {0, 1.75f, 0}, 1.5f, &upper, false},
        {"a plank between", {1.5f, 1.5f, 0}, 1.5f, nullptr, false},
        {"from inside a wall", {-1.5f, 1.5f, 0}, 1.5f, nullptr, false},  // passes out of it onto the bed
        {"through a trigger", {0, 1.8f, 1.5f}, 1.5f, nullptr, false},
        {"onto a trigger", {0, 1.8f, 1.5f}, 1.5f, nullptr, true},
        {"too short", {0.5f, 1.8f, -1}, 0.5f, nullptr, false},
        {"beside the truck", {3, 1.8f, -3}, 1.5f, nullptr, false},
        {"onto the dome", {5.73f, 1.5f, -1.77f}, 1.5f, nullptr, false},
        {"from below", {0.5f, -1, 0.5f}, 1.5f, nullptr, false},
    };
    std::vector<cv::RayQuery> rays;
    for (const Case& c : cases) {
        cv::RayQuery q;
        q.origin = c.origin;
        // Compares the text, not the pointers. The direction hangs on this name, so renaming the
        // case means changing it here too.
        q.direction = c.what == std::string("from below") ? vec3(0, 1, 0) : vec3(0, -1, 0);
        q.maxDistance = c.reach;
        q.hitTriggers = c.hitTriggers;
        q.ignoreBody = c.ignoring ? c.ignoring->getComponent<cv::RigidBody>() : nullptr;
        rays.push_back(q);
    }
    // Results match rays by index, so both lists are given the size of rays before the calls.
    std::vector<cv::RaycastHit> all(rays.size()), onto(rays.size());
    cv::PhysicsWorld& world = *engine.system<cv::PhysicsWorld>();
    world.raycastAll(rays, all);
    world.raycastAllOnto(body(truck), rays, onto);
    // In the order of the cases, and worked out by hand, so that two ray tests which agree on a
    // wrong answer still fail.
    const bool expected[] = {true, false, false, true, true, false, false, false, true, true};
    for (size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(onto[i].rigidbody != nullptr, expected[i]);
        // Something else, or nothing at all, comes first on this ray. The truck's own test must
        // then give no hit, even where the truck lies further along.
        if (all[i].rigidbody != &body(truck)) {
            EXPECT_EQ(onto[i].collider, nullptr);
            continue;
        }
        EXPECT_EQ(onto[i].collider, all[i].collider);
        EXPECT_EQ(onto[i].gameObject, all[i].gameObject);
        EXPECT_EQ(onto[i].rigidbody, &body(truck));
        EXPECT_NEAR(onto[i].distance, all[i].distance, 0.01f);  // Bullet's own ray into a box is this good
        EXPECT_NEAR(glm::distance(onto[i].point, all[i].point), 0, 0.01f);
        // Both normals have length 1, so a dot product near 1 means that they point the same way.
        EXPECT_NEAR(glm::dot(onto[i].normal, all[i].normal), 1, 1e-3f);
    }
}
