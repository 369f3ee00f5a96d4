// A drivetrain update allocates nothing on the heap.
#include "../../bench/alloc_counter.h"
#include "truck_drivetrain/truck_fixture.h"

TEST_F(TruckTest, HandleMotorAllocatesNothing) {
    loadTruck(truckScene());
    truck->drive = false;
    seconds(1);
    for (const float accel : {4.3f, -2.8f, 0.0f, 1.0f}) {
        // The first call with each acceleration runs before the counter is read, so an allocation
        // made only once on that path stays out of the 50 counted calls.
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
    // A second of driving passes before the counter is read, so start-up allocations are not
    // counted.
    seconds(1);
    const long before = alloc_counter::count.load();
    steps(50);
    EXPECT_EQ(alloc_counter::count.load() - before, 0);
}
