#pragma once
// Named models: each built-in shape is a model of one part, and data adds
// composites ("fryer": boxes and cylinders, each with its own colour). A
// MeshRenderer names a model; the renderer draws its parts.
//
//   { "models": {
//       "fryer": { "parts": [
//           { "shape": "roundedBox", "pos": [0, 0.45, 0], "scale": [1.2, 0.9, 1], "color": "#b8bec8" },
//           { "shape": "cylinder", "pos": [0.3, 1, 0], "rot": [90, 0, 0], "scale": 0.2, "shade": 0.7 } ] } }
//           }
//
// A part without "color" takes the renderer's colour times "shade" (1 unless
// given), so one model serves stations painted in different colours.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Primitive.h"

namespace engine {

struct ModelPart {
    Primitive shape = Primitive::Box;
    Matrix4 local{1.0f};  // part space to model space
    bool useBaseColor = true;
    Color color;      // when !useBaseColor
    float shade = 1;  // multiplies the base colour
    // The part's colour for a renderer painted `base`.
    Color ColorFor(const Color& base) const;
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    Vector3 boundsMin{-0.5f}, boundsMax{0.5f};  // model space, over all parts
};

class ModelLibrary {
  public:
    ModelLibrary();  // holds the built-in shapes

    // Null when no model has that name.
    const Model* Find(std::string_view name) const;
    // Adds every model of a document; on any error adds none and returns
    // false with one line per problem ("file: models.fryer.parts[1].shape: ...").
    bool LoadJson(const std::string& text, const std::string& file, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    // Every *.json file in `dir`, in name order; a missing folder is no error.
    bool LoadFolder(const std::string& dir, std::string& error);
    // Replaces a model of the same name; computes its bounds.
    void Add(Model model);
    // Back to the built-in shapes only.
    void Clear();
    // Changes whenever a model is added or removed, so cached lookups know to redo.
    unsigned generation() const { return generation_; }
    size_t size() const { return models_.size(); }

  private:
    std::map<std::string, std::unique_ptr<Model>, std::less<>> models_;
    unsigned generation_ = 1;
};

}  // namespace engine
