#pragma once
// Registers the player's components for scene files.
void RegisterPlayerComponents();

// The game's collision matrix: the money magnet around the player hears money
// bundles only, so it never fires the station zones meant for the body.
void ConfigurePlayerLayers();
