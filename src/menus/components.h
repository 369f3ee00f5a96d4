#pragma once
// Registers the menu scripts with the data-file loader.
void registerMenuComponents();
