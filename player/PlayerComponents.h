#pragma once
// Registers the player's components for scene files.
void RegisterPlayerComponents();
