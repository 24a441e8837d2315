#pragma once
// Registers the foundation's components for scene files.
void RegisterFoundationComponents();
