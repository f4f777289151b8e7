#pragma once

#include "direzi/Coord2D.h"
#include "direzi/AlphaRGB.h"
#include "direzi/Rect.h"

#include <cstdint>
#include <vector>

namespace direzi {

class RenderingBufferInterface;
class TextFrame;

// A bitmap font: all glyphs side by side in one picture, under them a marker row whose runs of
// equal values delimit the glyphs. Glyph k is drawn for byte k of a mapped text.
class FontInterface {
public:
  class CharDim {
  public:
    int _width = 0;
    std::int64_t _x = 0;
  };
  typedef std::vector<CharDim> CharList;

  explicit FontInterface(const Coord2D& pic_size) : _pic_size(pic_size), _line_height(pic_size._y - 1) {}
  virtual ~FontInterface() = default;

  // Draws the part src of the font picture with its top-left corner at dest (buffer pixels).
  virtual void blit_char(const Rect& src, const Coord2D& dest, RenderingBufferInterface& rend_buf,
                         long color) const = 0;

  CharList& use_char_list() { return _char_list; }
  const CharList& use_char_list() const { return _char_list; }
  const Coord2D& get_pic_size() const { return _pic_size; }
  int get_line_height() const { return _line_height; }
  // Draws the frame's text; r is the buffer's area in frame coordinates.
  void print(const Rect& r, RenderingBufferInterface& rend_buf, const TextFrame& frame) const;

protected:
  // Glyphs from the marker row: marker(x) gives the value of column x.
  template <class F>
  void build_char_list(F marker) {
    const int w = _pic_size._x;
    if (w <= 0) {
      _char_list.push_back(CharDim());
      return;
    }
    int start = 0;
    for (int x = 1; x <= w; ++x) {
      if (x == w || marker(x) != marker(start)) {
        CharDim cd;
        cd._width = x - start;
        cd._x = start;
        _char_list.push_back(cd);
        start = x;
      }
    }
  }

private:
  CharList _char_list;
  Coord2D _pic_size;
  int _line_height;
};

// A font from an 8-bit coverage mask, drawn in the text colour.
class UnicolorFont : public FontInterface {
public:
  UnicolorFont(const Coord2D& pic_size, const unsigned char* cov_ptr);
  void blit_char(const Rect& src, const Coord2D& dest, RenderingBufferInterface& rend_buf, long color) const override;

private:
  const unsigned char* _cov_ptr;
};


// A font from an 8-bit palette picture drawn in its own colours; the second byte of a pixel is
// a transparency (0 draws the colour fully, 255 leaves the buffer).
class MulticolorFont : public FontInterface {
public:
  MulticolorFont(const Coord2D& pic_size, const AlphaP* pix_ptr, const AlphaRGB* pal_ptr);
  void blit_char(const Rect& src, const Coord2D& dest, RenderingBufferInterface& rend_buf, long color) const override;

private:
  const AlphaP* _pix_ptr;
  const AlphaRGB* _pal_ptr;
};

}  // namespace direzi
