#pragma once
// Registers the robot components for scene files.
void RegisterBotsComponents();
