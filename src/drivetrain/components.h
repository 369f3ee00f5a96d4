#pragma once
// Registers the scripts of this folder with the data-file loader.
void registerDrivetrainComponents();
