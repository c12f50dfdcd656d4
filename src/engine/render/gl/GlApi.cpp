/*
 * Fills the table of GL function pointers, by direct address under Emscripten and through the
 * caller's loader elsewhere.
 */
#include "engine/render/gl/GlApi.h"

namespace wx {

bool GlApi::Load(GlProcLoader loader, std::string* missing) {
#ifdef __EMSCRIPTEN__
    // WebGL functions are ordinary imports: take their addresses, the loader is not needed.
    (void)loader;
    (void)missing;
#define WX_GL_LOAD(name) name = &::gl##name;
    WX_GL_FUNCTIONS(WX_GL_LOAD)
#undef WX_GL_LOAD
    return true;
#else
    if (!loader) {
        if (missing) *missing = "(no loader)";
        return false;
    }
    bool ok = true;
// A missing entry does not stop the loop: later names are still resolved, and ok guards missing so
// that it keeps the first absent name.
#define WX_GL_LOAD(name)                                                \
    name = reinterpret_cast<decltype(&::gl##name)>(loader("gl" #name)); \
    if (!name && ok) {                                                  \
        ok = false;                                                     \
        if (missing) *missing = "gl" #name;                             \
    }
    WX_GL_FUNCTIONS(WX_GL_LOAD)
#undef WX_GL_LOAD
    return ok;
#endif
}

}  // namespace wx
