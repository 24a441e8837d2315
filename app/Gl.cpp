/*
 * Defines the gl:: function pointers from one name list, and Load fills them through SDL,
 * collecting each name that comes back null in `missing`.
 */
#include "app/Gl.h"

#include <SDL.h>

namespace gl {

#define SS_GL_DEFINE(name) decltype(&::gl##name) name = nullptr;
SS_GL_FUNCTIONS(SS_GL_DEFINE)
#undef SS_GL_DEFINE

bool Load(std::string& missing) {
    missing.clear();
#define SS_GL_LOAD(name)                                                        \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) missing += " gl" #name;
    SS_GL_FUNCTIONS(SS_GL_LOAD)
#undef SS_GL_LOAD
    return missing.empty();
}

}  // namespace gl
