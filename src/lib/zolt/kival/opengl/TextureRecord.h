// One GL texture, shared by every copy of an Image; freed by the last copy that drops it.
#pragma once

#include "zolt/kival/Bitmap.h"

#include <GL/gl.h>

namespace zolt
{
namespace kival
{

struct TextureRecord
{
	GLuint name = 0;  // 0 once released
	GLenum target = GL_TEXTURE_2D;
	int use_count = 1;
	// The upload buffer, kept as long as the texture lives; null for render targets.
	PixArgb* pixels = nullptr;
	bool owns_pixels = false;
};

}  // namespace kival
}  // namespace zolt
