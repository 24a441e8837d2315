#pragma once
// Stand-in: the progression subsystem owns the shipper; the player only needs to recognise its counter.
#include "stations/Station.h"

class ShipperStation : public Station {
    SS_COMPONENT(ShipperStation)
};
