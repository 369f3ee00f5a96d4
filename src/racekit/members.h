#pragma once
// Adds this room's values to the shared context: the open scene's lap counter and ghosts,
// read-only.
void registerRacekitMembers();
