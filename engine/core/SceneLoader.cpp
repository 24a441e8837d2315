/*
 * Turns JSON scene and prefab documents into objects in a staging scene, refusing the whole
 * document if an error is found in it. BuildObject recurses through prefabs and children,
 * ApplyObjectKeys writes a node's keys onto an object, and ApplyComponents lets each component
 * read its own fields. Problems are gathered in one FieldContext so that a single pass can report
 * several. References between objects are settled by ResolveReferences only after the tree is
 * complete, and on failure Discard empties the staging scene. Parsed prefabs and failed names are
 * cached by name.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Only a step into a prefab adds to this depth, so a prefab that contains itself is refused after
// 16 levels instead of recursing forever.
constexpr int kMaxPrefabDepth = 16;
// Loading recurses through children; a file nesting deeper than any real layout
// would otherwise run the stack out instead of being refused.
constexpr int kMaxNesting = 256;

int Nesting(const Transform& t) {
    int n = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++n;
    return n;
}

// Keys outside this list are reported, so a misspelt key cannot pass silently. "comment" is
// accepted and otherwise ignored.
const char* const kObjectKeys[] = {"name",   "prefab",   "pos",       "rot",    "rotY",
                                   "scale",  "active",   "layer",     "tag",    "components",
                                   "fields", "children", "overrides", "comment"};

bool IsObjectKey(const std::string& k) {
    for (const char* o : kObjectKeys)
        if (k == o) return true;
    return false;
}

std::string Where(const Object& o) {
    return o.transform.Path();
}

// The object's "name" when it is a text; a name of another type is reported
// with the object's keys, so here it simply falls back.
std::string NameOr(const Json& node, std::string fallback) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::move(fallback);
}
}  // namespace

namespace {
// JSON lets an object name a key twice and the parser keeps the last; in a
// data file that is always a slip (two prices for one level, say), so it is refused.
struct DuplicateKey : std::runtime_error {
    using std::runtime_error::runtime_error;
};
}  // namespace

// Leaves out untouched on failure, because the assignment happens only once the parse has
// finished.
bool SceneLoader::ParseJson(const std::string& text, Json& out, std::string& error) {
    std::vector<std::vector<std::string>> open;  // the keys of each object being read, innermost last
    auto refuseDuplicates = [&open](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                open.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                if (!open.empty()) open.pop_back();
                break;
            case Json::parse_event_t::key: {
                // Each object has its own key list, so {"a":1,"b":{"a":2}} passes while
                // {"a":1,"a":2} throws on the second key.
                std::vector<std::string>& keys = open.back();
                const std::string& key = parsed.get_ref<const std::string&>();
                if (std::find(keys.begin(), keys.end(), key) != keys.end())
                    throw DuplicateKey("key \"" + key + "\" appears twice in one object");
                keys.push_back(key);
                break;
            }
            default:
                break;
        }
        return true;
    };
    try {
        out = Json::parse(text, refuseDuplicates);
        return true;
    } catch (const Json::exception& e) {
        // Not only syntax: a number too large for a double ("1e400") throws out_of_range.
        error = std::string("malformed JSON: ") + e.what();
        return false;
    } catch (const DuplicateKey& e) {
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
}

// A name under a registered prefix swaps that prefix for its folder: with "mod/" mapped to "mods",
// "mod/Chair" becomes "mods/Chair.json". A name equal to the bare prefix does not match it and can
// fall through to the default prefab folder.
std::string SceneLoader::PrefabPath(const std::string& name) const {
    for (const auto& [prefix, folder] : folders_)
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            return folder + "/" + name.substr(prefix.size()) + ".json";
    return world_.options().assetRoot + "/prefabs/" + name + ".json";
}

void SceneLoader::AddPrefabFolder(std::string prefix, std::string folder) {
    folders_[std::move(prefix)] = std::move(folder);
    // A new prefix can send known names to other files, so earlier successes and failures no
    // longer hold.
    ClearCache();
}

// BuildObject keeps reading through the returned pointer while nested prefabs are added, so
// prefabs_ has to be a container that does not move its entries when it grows.
const Json* SceneLoader::Prefab(const std::string& name, std::string& error) {
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return &it->second;
    // A prefab that failed once fails the same way until the cache is cleared:
    // it is neither read again nor reported again at every spawn.
    if (auto failed = failures_.find(name); failed != failures_.end()) {
        error = failed->second;
        return nullptr;
    }
    const Json* doc = ReadPrefab(name, error);
    if (!doc) failures_.emplace(name, error);
    return doc;
}

const Json* SceneLoader::ReadPrefab(const std::string& name, std::string& error) {
    // Prefab names are paths under prefabs/; refuse anything that climbs out.
    if (!IsAssetName(name)) {
        error = "bad prefab name '" + name + "'";
        return nullptr;
    }
    const std::string path = PrefabPath(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "prefab '" + name + "' not found (" + path + ")";
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    Json doc;
    std::string parseError;
    if (!ParseJson(ss.str(), doc, parseError)) {
        error = path + ": " + parseError;
        return nullptr;
    }
    if (!doc.is_object()) {
        error = path + ": a prefab must be one object";
        return nullptr;
    }
    return &prefabs_.emplace(name, std::move(doc)).first->second;
}

void SceneLoader::Discard(Scene& staging) {
    // Relies on DestroyImmediate taking each root out of roots_, otherwise the loop would not end.
    while (!staging.roots_.empty()) {
        Object* o = staging.roots_.back()->gameObject();
        world_.DestroyImmediate(o);  // never woken, so no callbacks run
    }
}

bool SceneLoader::BuildScene(const Json& doc, const std::string& file, Scene& staging, std::string& error) {
    FieldContext ctx;
    ctx.file = file;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = file + ": a scene needs an \"objects\" list";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "scene" && it.key() != "objects" && it.key() != "comment")
            ctx.AddError("", "unknown key '" + it.key() + "'");
    for (const Json& node : doc["objects"]) BuildObject(node, nullptr, staging, ctx, 0);
    // Waiting until here lets an object refer to one that comes later in the file. With build
    // errors the step is skipped, since references to objects that were not built would only add
    // noise.
    if (ctx.errors.empty()) ResolveReferences(ctx, staging);
    if (!ctx.errors.empty()) {
        error = ctx.Describe();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        Discard(staging);
        return false;
    }
    return true;
}

// Wraps the name in a one-key node, so a spawned prefab takes the same path through BuildObject as
// one placed in a scene.
Object* SceneLoader::BuildPrefab(const std::string& prefab, Scene& staging, std::string& error) {
    FieldContext ctx;
    Json node = Json::object();
    node["prefab"] = prefab;
    Object* root = BuildObject(node, nullptr, staging, ctx, 0);
    if (ctx.errors.empty()) ResolveReferences(ctx, staging);
    if (!ctx.errors.empty() || !root) {
        error = ctx.Describe();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        Discard(staging);
        return nullptr;
    }
    return root;
}

// Returns null only after recording an error. For an instance the prefab's root is built first and
// this node's keys are applied to that same object, so a prefab with layer 3 placed with "layer":
// 5 ends up on 5 while keys the node leaves out keep the prefab's values.
Object* SceneLoader::BuildObject(const Json& node, Transform* parent, Scene& staging, FieldContext& ctx,
                                 int depth) {
    if (!node.is_object()) {
        ctx.AddError(parent ? Where(*parent->gameObject()) : "", "an object must be a JSON object");
        return nullptr;
    }
    Object* o = nullptr;
    const bool isInstance = node.contains("prefab");
    if (isInstance) {
        if (!node["prefab"].is_string()) {
            ctx.AddError(parent ? Where(*parent->gameObject()) : "", "\"prefab\" must be a text");
            return nullptr;
        }
        const std::string name = node["prefab"].get<std::string>();
        std::string perr;
        const Json* pj = depth >= kMaxPrefabDepth ? nullptr : Prefab(name, perr);
        if (depth >= kMaxPrefabDepth)
            perr = "prefab '" + name + "' nests too deep (a prefab that contains itself?)";
        if (!pj) {
            // No object exists yet to ask for its path, so the message is placed at the parent's
            // path plus the intended name.
            std::string where = parent ? Where(*parent->gameObject()) + "/" : "";
            where += NameOr(node, name);
            ctx.AddError(where, perr);
            return nullptr;
        }
        // The prefab's own content first, errors named after the prefab file.
        const std::string savedFile = ctx.file;
        ctx.file = PrefabPath(name);
        const size_t errorsBefore = ctx.errors.size();
        o = BuildObject(*pj, parent, staging, ctx, depth + 1);
        for (size_t i = errorsBefore; i < ctx.errors.size(); ++i)
            if (ctx.errors[i].where.rfind("(", 0) != 0)  // nested prefabs name their own file
                ctx.errors[i].where = "(" + ctx.file + ") " + ctx.errors[i].where;
        ctx.file = savedFile;
        if (!o) return nullptr;
    } else {
        o = world_.NewObject(NameOr(node, "Object"), staging);
        if (parent) o->transform.SetParent(parent, false);
    }
    ApplyObjectKeys(*o, node, staging, ctx, isInstance, depth);
    return o;
}

// Runs for plain objects, prefab instances and override targets. A missing key leaves the object's
// value as it is. The order matters: the name comes first so that later messages show it,
// components are set before children, and overrides come last, when the children they address
// exist.
void SceneLoader::ApplyObjectKeys(Object& o, const Json& node, Scene& staging, FieldContext& ctx,
                                  bool isInstance, int depth) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsObjectKey(it.key())) ctx.AddError(Where(o), "unknown key '" + it.key() + "'");

    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            o.name = it->get<std::string>();
        else
            ctx.AddError(Where(o), "\"name\" must be a text");
    }
    const std::string where = Where(o);
    auto readVec = [&](const char* key, Vector3& out) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        FieldVisitor v(node, ctx, where);
        v(key, out);
        return true;
    };
    Vector3 p = o.transform.localPosition();
    if (readVec("pos", p)) o.transform.SetLocalPosition(p);
    if (auto it = node.find("rot"); it != node.end()) {
        Quaternion q = o.transform.localRotation();
        FieldVisitor v(node, ctx, where);
        v("rot", q);
        o.transform.SetLocalRotation(q);
    }
    // Single numbers go through the field reader too: it refuses values no float can hold.
    auto readFloat = [&](const char* key, float& out) {
        const size_t errorsBefore = ctx.errors.size();
        FieldVisitor v(node, ctx, where);
        v(key, out);
        return ctx.errors.size() == errorsBefore;
    };
    // Read after "rot" and sets the whole rotation, so it wins when both are given.
    if (auto it = node.find("rotY"); it != node.end()) {
        float y = 0;
        if (readFloat("rotY", y)) o.transform.SetLocalRotation(math::Euler({0, y, 0}));
    }
    if (auto it = node.find("scale"); it != node.end()) {
        if (it->is_number()) {
            float s = 1;
            if (readFloat("scale", s)) o.transform.SetLocalScale({s, s, s});
        } else {
            Vector3 s = o.transform.localScale();
            readVec("scale", s);
            o.transform.SetLocalScale(s);
        }
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean())
            o.SetActive(it->get<bool>());
        else
            ctx.AddError(where + ".active", "expected true or false");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // The range is checked on 64 bits before narrowing, so 4294967296 is refused instead of
        // wrapping to layer 0. Names other than "Default" work only if Layers::Define has run
        // before loading.
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < Layers::kCount)
            o.layer = static_cast<int>(it->get<int64_t>());
        else if (it->is_string() && Layers::NameToLayer(it->get<std::string>()) >= 0)
            o.layer = Layers::NameToLayer(it->get<std::string>());
        else
            ctx.AddError(where + ".layer",
                         "unknown layer " + (it->is_primitive() ? it->dump() : "(not a name)"));
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            o.tag = it->get<std::string>();
        else
            ctx.AddError(where + ".tag", "expected a text");
    }
    // Both keys do the same work; "fields" runs second, so its values win where both set one.
    for (const char* key : {"components", "fields"})
        if (auto it = node.find(key); it != node.end()) {
            if (it->is_object())
                ApplyComponents(o, *it, ctx);
            else
                ctx.AddError(where, std::string("\"") + key + "\" must map component names to fields");
        }
    // On an instance these children are added to the ones the prefab brought. The depth is passed
    // on unchanged because plain nesting is limited by kMaxNesting instead.
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array())
            ctx.AddError(where, "\"children\" must be a list");
        else if (Nesting(o.transform) >= kMaxNesting)
            ctx.AddError(where, "children nest deeper than " + std::to_string(kMaxNesting) + " levels");
        else
            for (const Json& child : *it) BuildObject(child, &o.transform, staging, ctx, depth);
    }
    if (auto it = node.find("overrides"); it != node.end()) {
        if (!isInstance || !it->is_object()) {
            ctx.AddError(where, "\"overrides\" belongs on a prefab instance and maps child paths to objects");
        } else {
            for (auto ov = it->begin(); ov != it->end(); ++ov) {
                // Paths are relative to the instance's root, so {"overrides": {"Top": {"active":
                // false}}} switches off its child Top.
                Transform* t = o.transform.Find(ov.key());
                if (!t) {
                    ctx.AddError(where, "override of '" + ov.key() + "': no such child in the prefab");
                    continue;
                }
                if (!ov->is_object() || ov->contains("prefab")) {
                    ctx.AddError(where + "/" + ov.key(), "an override is an object without \"prefab\"");
                    continue;
                }
                // Passing false makes a further "overrides" inside an override an error.
                ApplyObjectKeys(*t->gameObject(), *ov, staging, ctx, false, depth);
            }
        }
    }
}

void SceneLoader::ApplyComponents(Object& o, const Json& comps, FieldContext& ctx) {
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        const std::string& type = it.key();
        // Reusing a component of the same type lets an instance change fields of the prefab's
        // component instead of gaining a second one.
        Component* c = o.GetComponentByName(type);
        if (!c) {
            c = o.AddComponent(type);
            if (!c) {
                ctx.AddError(Where(o), "unknown component '" + type + "'");
                continue;
            }
        }
        if (!it->is_object()) {
            ctx.AddError(Where(o) + " > " + type, "fields must be an object");
            continue;
        }
        // Set only while this component reads its fields, so ctx knows which object they belong
        // to.
        ctx.self = &o;
        FieldVisitor v(*it, ctx, Where(o) + " > " + type);
        c->Fields(v);
        // Has to follow Fields, since a key counts as claimed only once the component has asked
        // for it.
        v.ReportUnclaimed();
        ctx.self = nullptr;
    }
}

// Paths beginning with a dot start at the object that holds the reference; others are looked up
// from the roots. An empty path is skipped, so its resolve is not called. A failure is recorded
// and the loop goes on to the next one.
bool SceneLoader::ResolveReferences(FieldContext& ctx, Scene& staging) {
    for (auto& ref : ctx.references) {
        Object* target = nullptr;
        const std::string& path = ref.path;
        if (path.empty()) continue;
        if (path[0] == '.') {
            if (ref.from)
                if (Transform* t = ref.from->transform.Find(path)) target = t->gameObject();
        } else {
            // The scene being built comes first, so its own objects win over loaded ones with the
            // same path.
            target = staging.Find(path);
            if (!target) target = world_.Find(path);
        }
        if (!target) {
            ctx.AddError(ref.where, "no object at '" + path + "'");
            continue;
        }
        std::string err;
        if (!ref.resolve(target, err))
            ctx.AddError(ref.where, "'" + path + "' " + (err.empty() ? "does not fit" : err));
    }
    ctx.references.clear();
    return ctx.errors.empty();
}

}  // namespace engine
