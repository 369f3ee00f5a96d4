#pragma once
// The vehicle room's component types and its values in the shared context.
void registerVehiclesComponents();
