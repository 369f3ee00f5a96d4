#pragma once
// Adds this room's class-wide members to the shared context.
void registerStateMembers();
