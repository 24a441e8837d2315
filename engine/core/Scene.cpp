/*
 * Resolves a slash-separated path by matching its first name against the scene's roots and handing
 * the rest to that root's Transform.
 */
#include "engine/core/Scene.h"

#include "engine/core/Object.h"

namespace engine {

Object* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* r : roots_) {
        if (r->gameObject()->name != first) continue;
        if (rest.empty()) return r->gameObject();
        // Roots may share a name, so a miss here moves on to the next one.
        if (Transform* t = r->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
