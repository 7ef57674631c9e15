// The few OpenGL enum values that texture parameters are written with. Game code passes them
// as it would to GL; the renderer maps them to its own sampling. Defined only when no GL
// header has defined them already.
#pragma once

#include <cstdint>

using GLenum = uint32_t;
using GLuint = uint32_t;

#ifndef GL_NEAREST
#define GL_NEAREST 0x2600
#endif
#ifndef GL_LINEAR
#define GL_LINEAR 0x2601
#endif
#ifndef GL_REPEAT
#define GL_REPEAT 0x2901
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#ifndef GL_MIRRORED_REPEAT
#define GL_MIRRORED_REPEAT 0x8370
#endif
