#pragma once
// The OpenGL 3.3 core entry points, linked from the system's libGL (Mesa under Xvfb).

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
