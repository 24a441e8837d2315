#pragma once
// Stand-in: the progression subsystem owns the shipper; the player only needs to recognise its counter.
#include "stations/Location.h"

class Shipperr : public Location {
    SS_COMPONENT(Shipperr)
};
