// A drivetrain update and a physics step allocate nothing on the heap: neither through malloc
// (operator new ends there) nor through Bullet's aligned allocator.
#include <LinearMath/btAlignedAllocator.h>

#include "support/alloc_counter.h"
#include "drivetrain/truck_fixture.h"

TEST(AllocationCounter, SeesMallocNewAndBulletsAllocator) {
    const long heap = alloc_counter::count.load();
    const long bullet = alloc_counter::bullet.load();
    void* const volatile p = std::malloc(24);
    std::free(p);
    EXPECT_EQ(alloc_counter::count.load() - heap, 1);
    int* const volatile number = new int(3);
    delete number;
    EXPECT_EQ(alloc_counter::count.load() - heap, 2);
    btAlignedFree(btAlignedAlloc(64, 16));
    EXPECT_EQ(alloc_counter::bullet.load() - bullet, 1);
    EXPECT_EQ(alloc_counter::count.load() - heap, 3);  // Bullet's allocator ends in malloc too
}

TEST_F(TruckTest, HandleMotorAllocatesNothing) {
    loadTruck(truckScene());
    truck->drive = false;
    seconds(1);
    for (const float accel : {4.3f, -2.8f, 0.0f, 1.0f}) {
        truck->HandleMotor(0.3f, accel);  // warm
        const long before = alloc_counter::count.load();
        for (int i = 0; i < 50; ++i) truck->HandleMotor(0.3f, accel);
        EXPECT_EQ(alloc_counter::count.load() - before, 0) << "accel " << accel;
        steps(1);
    }
}

TEST_F(TruckTest, PhysicsStepOfADrivingTruckAllocatesNothing) {
    loadTruck(truckScene());
    truck->accelInput = 2;
    seconds(1);
    const long before = alloc_counter::count.load();
    const long bulletBefore = alloc_counter::bullet.load();
    steps(50);
    EXPECT_EQ(alloc_counter::count.load() - before, 0);
    EXPECT_EQ(alloc_counter::bullet.load() - bulletBefore, 0);
}
