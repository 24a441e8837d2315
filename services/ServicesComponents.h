#pragma once
// Registers the platform services' game-side managers for scene files.
void RegisterServicesComponents();
