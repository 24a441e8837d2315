/*
 * Turns JSON into models built from primitive parts and keeps them by name beside one-part models
 * for the built-in shapes. LoadFolder passes each file to LoadFile, which hands its text to
 * LoadJson. Each model is stored through Add, which computes its bounds and raises the generation.
 * A pointer from Find lasts until its model is replaced or cleared.
 */
#include "engine/render/ModelLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Fields.h"
#include "engine/core/SceneLoader.h"

namespace engine {

namespace {

// What a part looks like in data; turned into a ModelPart once read.
struct PartData {
    Primitive shape = Primitive::Box;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    Color color;
    float shade = 1;
    void Fields(FieldVisitor& v) {
        v("shape", shape);
        v("pos", position);
        v("rot", rotation);
        v("scale", scale);
        v("color", color);
        v("shade", shade);
    }
};

// Takes the box around each part's eight transformed corners, so a turned part is held whole, if
// loosely: a unit box turned 45 degrees about y reaches about 0.707 in x and z.
void ComputeBounds(Model& m) {
    Vector3 lo(1e30f), hi(-1e30f);
    for (const ModelPart& p : m.parts) {
        const Vector3 h = PrimitiveHalfExtents(p.shape);
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the signs: 5 (binary 101) gives +x, -y, +z.
            const Vector3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
            const Vector3 w = Vector3(p.local * Vector4(corner, 1));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    }
    // Without parts, lo and hi would keep their inverted start values.
    if (m.parts.empty()) lo = hi = Vector3(0);
    m.boundsMin = lo;
    m.boundsMax = hi;
}

// True means only that the parts list could be walked. Problems inside a part go to ctx and
// reading goes on, so the caller must check ctx.errors before using `out`.
bool ReadModel(const std::string& name, const Json& node, FieldContext& ctx, Model& out) {
    const std::string where = "models." + name;
    if (!node.is_object()) {
        ctx.AddError(where, "expected an object");
        return false;
    }
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "parts") ctx.AddError(where + "." + it.key(), "unknown key");
    auto parts = node.find("parts");
    if (parts == node.end() || !parts->is_array() || parts->empty()) {
        ctx.AddError(where + ".parts", "expected a list of parts");
        return false;
    }
    out.name = name;
    for (size_t i = 0; i < parts->size(); ++i) {
        const Json& pj = (*parts)[i];
        const std::string pwhere = where + ".parts[" + std::to_string(i) + "]";
        if (!pj.is_object()) {
            ctx.AddError(pwhere, "expected an object");
            continue;
        }
        // Worked on as a copy because the scale may be rewritten: 0.2 becomes [0.2, 0.2, 0.2].
        Json normalised = pj;
        // A single number is a uniform scale, as in scene files.
        if (auto s = normalised.find("scale"); s != normalised.end() && s->is_number())
            *s = Json::array({s->get<float>(), s->get<float>(), s->get<float>()});
        PartData d;
        FieldVisitor v(normalised, ctx, pwhere);
        d.Fields(v);
        v.ReportUnclaimed();
        // The shape later picks a mesh slot, so a number outside the enum must not get past
        // loading.
        if (static_cast<int>(d.shape) < 0 || static_cast<int>(d.shape) >= kPrimitiveCount)
            ctx.AddError(pwhere + ".shape", "not a shape");
        ModelPart part;
        part.shape = d.shape;
        // Scale applies first, then rotation, then position, so a part is sized along its own
        // axes.
        part.local = glm::translate(Matrix4(1), d.position) * glm::mat4_cast(d.rotation) *
                     glm::scale(Matrix4(1), d.scale);
        // The key's presence decides, not its value: an explicit white still counts as a fixed
        // colour.
        part.useBaseColor = !pj.contains("color");
        part.color = d.color;
        part.shade = d.shade;
        out.parts.push_back(part);
    }
    return true;
}

}  // namespace

// Shade darkens only the base colour and leaves alpha alone: a red of 0.8 at shade 0.5 gives 0.4.
// A part with its own colour ignores shade.
Color ModelPart::ColorFor(const Color& base) const {
    if (!useBaseColor) return color;
    return {base.r * shade, base.g * shade, base.b * shade, base.a};
}

ModelLibrary::ModelLibrary() {
    Clear();
}

const Model* ModelLibrary::Find(std::string_view name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : it->second.get();
}

void ModelLibrary::Add(Model model) {
    ComputeBounds(model);
    // Copied before the move below, which takes the name away with the model.
    std::string key = model.name;
    models_[key] = std::make_unique<Model>(std::move(model));
    ++generation_;
}

// Each shape goes through Add, so the generation rises here too and cached pointers to the freed
// models are looked up again.
void ModelLibrary::Clear() {
    models_.clear();
    for (int i = 0; i < kPrimitiveCount; ++i) {
        Model m;
        m.name = PrimitiveName(static_cast<Primitive>(i));
        ModelPart part;
        part.shape = static_cast<Primitive>(i);
        m.parts.push_back(part);
        Add(std::move(m));
    }
}

bool ModelLibrary::LoadJson(const std::string& text, const std::string& file, std::string& error) {
    Json doc;
    std::string parseError;
    if (!SceneLoader::ParseJson(text, doc, parseError)) {
        error = file + ": " + parseError;
        return false;
    }
    FieldContext ctx;
    ctx.file = file;
    std::vector<Model> loaded;
    if (!doc.is_object() || !doc.contains("models") || !doc["models"].is_object()) {
        ctx.AddError("models", "expected an object of models");
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "models") ctx.AddError(it.key(), "unknown key");
        const Json& models = doc["models"];
        for (auto it = models.begin(); it != models.end(); ++it) {
            Primitive builtIn;
            // Add would replace the built-in shape, so the name is refused.
            if (PrimitiveFromName(it.key(), builtIn)) {
                ctx.AddError("models." + it.key(), "a built-in shape has this name");
                continue;
            }
            Model m;
            if (ReadModel(it.key(), it.value(), ctx, m)) loaded.push_back(std::move(m));
        }
    }
    // Nothing has been added yet, so returning here leaves the library as it was.
    if (!ctx.errors.empty()) {
        error = ctx.Describe();
        return false;
    }
    for (Model& m : loaded) Add(std::move(m));
    return true;
}

bool ModelLibrary::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return LoadJson(s.str(), path, error);
}

bool ModelLibrary::LoadFolder(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return true;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified, and a later file replaces a model of the same name, so
    // sorting keeps the winner the same on each machine.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& f : files) {
        std::string e;
        if (!LoadFile(f.string(), e)) {
            // A bad file does not stop the rest: models from good files stay loaded even though
            // the result is false.
            error += e;
            if (!error.empty() && error.back() != '\n') error += '\n';
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine
