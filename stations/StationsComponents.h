#pragma once
// Registers the stations' components for scene files.
void RegisterStationsComponents();
