#pragma once
// Registers the venue-specific stations (cleaning, drive-thru, beach) for scene files.
void RegisterVenuesComponents();
