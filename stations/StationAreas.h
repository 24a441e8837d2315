#pragma once
// The areas of the loaded map as stations see them: each area's registry, by
// area number. Whoever keeps the map's area list provides it in the context.
class StationRegistry;

class StationAreas {
  public:
    // The registry of area `idArea`; null when there is none.
    virtual StationRegistry* AreaRegistry(int idArea) const = 0;

  protected:
    ~StationAreas() = default;
};
