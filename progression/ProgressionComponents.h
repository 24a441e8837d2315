#pragma once
// Registers the progression components for scene files.
void RegisterProgressionComponents();
