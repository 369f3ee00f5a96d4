#pragma once
// Registers the screen scripts with the loader.
void registerScreenComponents();
