#pragma once
// GL declarations for the backend: GLES 3 on the web, the core profile header on the desktop.
// Prototypes are declared only so decltype can name the entry points; every call goes through
// GlApi, loaded at run time.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
