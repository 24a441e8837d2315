#pragma once
// The venue's floor as stations see it: whether it is too dirty to seat anyone.
// The map's cleanable floor (venues/) provides it to the session's context;
// a map without one has none, and its floor never stops a customer.
class VenueFloor {
  public:
    virtual bool CheckFullDirty() const = 0;

  protected:
    ~VenueFloor() = default;
};
