#pragma once
// Registers the driving controls with the data-file loader.
void registerControlsComponents();
