#pragma once
// The vehicle room's class-wide members, and the values of the scene's vehicles that the
// dump prints as CLASS.MEMBER ("none" while the open scene has no such vehicle).
void registerVehiclesMembers();
