#pragma once
// The map scene that is loaded, as the parts below it ask about it. The map's
// controller provides itself under this type while it lives.
class LoadedMap {
  public:
    virtual int CurrentMap() const = 0;

  protected:
    ~LoadedMap() = default;
};
