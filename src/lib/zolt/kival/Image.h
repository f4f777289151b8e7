// A picture on the GPU: a texture made from a bitmap on a graphic context. Copies share one
// texture record; the last copy dropped deletes the texture once. Video thread only, while the
// engine lives.
#pragma once

#include "zolt/kiva/Quad.h"
#include "zolt/kiva/Rect.h"

namespace zolt
{
namespace kival
{

class Bitmap;
class GraphicContextInterface;
class OpenGLEngine;
struct TextureRecord;

enum SprungMode
{
	SprungMode_STRETCH = 0,
	SprungMode_REPEAT = 1
};

enum FilterMode
{
	FilterMode_NEAREST = 0,
	FilterMode_LINEAR = 1
};

class Image
{
public:
	struct Conf
	{
		SprungMode h = SprungMode_STRETCH;
		SprungMode v = SprungMode_STRETCH;
		FilterMode filter = FilterMode_NEAREST;
	};

	Image() = default;
	// A fully transparent bitmap gives an empty image (logged).
	Image(GraphicContextInterface& gc, const Bitmap& bitmap, SprungMode h, SprungMode v, FilterMode filter);
	Image(const Image& other);
	Image& operator=(const Image& other);
	virtual ~Image();

	// Drops this copy's use of the texture.
	void release();
	bool empty() const { return _texture_ptr == nullptr; }

	const char* get_name() const { return _name_0; }
	unsigned long get_width() const { return _width; }
	unsigned long get_height() const { return _height; }
	unsigned long get_row_length() const { return _row_length; }
	unsigned long get_texture_width() const { return _texture_width; }
	unsigned long get_texture_height() const { return _texture_height; }
	float get_extent_s() const { return _extent_s; }
	float get_extent_t() const { return _extent_t; }
	SprungMode get_sprung_h() const { return _sprung_h; }
	SprungMode get_sprung_v() const { return _sprung_v; }
	bool is_software_repeat_h() const { return _sw_repeat_h; }
	bool is_software_repeat_v() const { return _sw_repeat_v; }
	OpenGLEngine* get_engine() const { return _engine_ptr; }
	const TextureRecord* get_texture() const { return _texture_ptr; }

private:
	friend class OpenGLEngine;
	friend class CacheImpl;

	// Copies the fields and takes a use of the other's texture.
	void take(const Image& other);

	const char* _name_0 = nullptr;
	unsigned long _width = 0;
	unsigned long _height = 0;
	unsigned long _row_length = 0;
	unsigned long _texture_width = 0;
	unsigned long _texture_height = 0;
	float _extent_s = 0;
	float _extent_t = 0;
	SprungMode _sprung_h = SprungMode_STRETCH;
	SprungMode _sprung_v = SprungMode_STRETCH;
	bool _sw_repeat_h = false;
	bool _sw_repeat_v = false;
	OpenGLEngine* _engine_ptr = nullptr;
	TextureRecord* _texture_ptr = nullptr;
};

// The whole picture in texture coordinates, (0, 0) to the extents s and t, as a box: the source
// quad of a draw of the whole image. kiva::Quad (image) spans the pixel size instead, which is a
// texture coordinate on a rectangle texture only.
kiva::Quad texture_quad(const Image& image);

// A picture cut in nine: the corners keep their size, the edges and the centre stretch or
// repeat by the given modes.
class SprungImage
{
public:
	enum Position
	{
		Position_LEFT_TOP = 0,
		Position_CENTER = 1,
		Position_RIGHT_BOTTOM = 2
	};

	SprungImage() = default;
	SprungImage(GraphicContextInterface& gc, const Bitmap& bitmap, const kiva::Rect& centre, SprungMode h,
	            SprungMode v, FilterMode filter);
	virtual ~SprungImage() = default;

	unsigned long get_col_width(Position p) const { return _col_width [p]; }
	unsigned long get_row_height(Position p) const { return _row_height [p]; }
	// The fixed left and right widths; the centre takes what remains of the target (not below 0).
	void get_cols_width(unsigned long& left, unsigned long& centre, unsigned long& right, const kiva::Rect& target) const;
	void get_rows_height(unsigned long& top, unsigned long& middle, unsigned long& bottom, const kiva::Rect& target) const;
	const Image& operator()(Position column, Position row) const { return _image_arr [row * 3 + column]; }
	OpenGLEngine* get_engine() const { return _engine_ptr; }

private:
	OpenGLEngine* _engine_ptr = nullptr;
	unsigned long _col_width [3] = { 0, 0, 0 };
	unsigned long _row_height [3] = { 0, 0, 0 };
	Image _image_arr [9];
};

}  // namespace kival
}  // namespace zolt
