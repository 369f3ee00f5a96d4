// These tests go through the system's GL driver and D-Bus, which keep a few allocations
// until the process ends; the leak checker would blame them on us. Memory errors are
// still caught, and the rest of the engine is leak-checked by the other test programs.
extern "C" int __lsan_is_turned_off() { return 1; }
