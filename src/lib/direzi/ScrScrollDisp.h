/*
 * Keeps a strip of pixel columns in a ring and shows the latest ones, so that scrolling costs one
 * column of work instead of moving the whole image. A user draws into the back buffer at the
 * offset from do_get_drawing_offset(), calls do_scroll() to move the current column on, and
 * do_redraw() then shows the columns that end just before it. The control wraps such a display
 * between two optional pictures. Scrolling requests no redraw, so the caller has to see to that.
 */
#pragma once

#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaRGB.h"
#include "direzi/ControlInterface.h"
#include "direzi/Messages.h"
#include "direzi/Picture.h"
#include "direzi/PictureDrawableTpl.h"
#include "direzi/direzi_fnc.h"

namespace direzi {

// A display that scrolls from right to left, one column at a time.
class ScrScrollDispInterface {
public:
  virtual ~ScrScrollDispInterface() = default;
  virtual PictureDrawableInterface& do_use_back_buffer() = 0;
  virtual void do_get_drawing_offset(Coord2D& ofs) const = 0;
  virtual int do_get_height() const = 0;
  virtual void do_scroll(int nbr_cols) = 0;
  virtual void do_set_filling_color(const AlphaRGB& color) = 0;
  virtual void do_enable_prefilling(bool flag) = 0;
  virtual void do_clear_buffers() = 0;
  virtual void do_redraw(const Rect& r, RenderingBufferInterface& buf) = 0;
  // The number of visible columns: no update needs to draw more.
  virtual int do_get_width() const = 0;
};

// The scrolling display over a ring back buffer: the visible columns and margins around them;
// a scroll moves the current column, and only the margin strip is copied when the ring wraps.
template <class DR>
class ScrScrollDispTpl : public ScrScrollDispInterface {
public:
  // Each row holds -x1 columns of left margin, a ring of width + x2 columns, then x2 more columns
  // that drawing near the ring's end can reach. With width 100, x1 = -5 and x2 = 10 that is 5 +
  // 110 + 10 = 125. The left and top margins are given as zero or negative numbers, and the ring
  // must have at least one column, as do_redraw() divides by its length.
  ScrScrollDispTpl(const Coord2D& size, const Rect& margins)
      : _back_buf(Coord2D(size._x + 2 * margins._x2 - margins._x1, size._y + margins._y2 - margins._y1)),
        _margins(margins),
        _w(size._x),
        _h(size._y),
        _bw(size._x + 2 * margins._x2 - margins._x1),
        _bh(size._y + margins._y2 - margins._y1),
        _wrap_col(size._x + margins._x2),
        _cur_col(size._x) {
    _pic.set_data(_back_buf.do_use_pic_data());
    direzi_fnc_fill_buffer(_back_buf, _fill_color);
  }

  PictureDrawableInterface& do_use_back_buffer() override { return _back_buf; }
  // The current column and the first visible row in buffer coordinates, which count the margins
  // too; it changes with each scrolled column, so fetch it again after do_scroll().
  void do_get_drawing_offset(Coord2D& ofs) const override { ofs = Coord2D(_cur_col - _margins._x1, -_margins._y1); }
  int do_get_height() const override { return _h; }
  int do_get_width() const override { return _w; }
  void do_scroll(int nbr_cols) override {
    // Column by column, so that each one is prefilled and the wrap happens exactly at the ring's
    // end; a count of zero or less does nothing.
    for (int i = 0; i < nbr_cols; ++i) {
      scroll_1_pix();
    }
  }
  // Takes effect on columns prefilled later and on the next clear; pixels already there keep their
  // colour.
  void do_set_filling_color(const AlphaRGB& color) override { _fill_color = color; }
  void do_enable_prefilling(bool flag) override { _prefill_flag = flag; }
  void do_clear_buffers() override { direzi_fnc_fill_buffer(_back_buf, _fill_color); }
  void do_redraw(const Rect& r, RenderingBufferInterface& buf) override {
    const Rect& m = _margins;
    // e is the ring column shown at the left edge, p the number of columns from there before the
    // ring ends. With width 100 and x2 = 10, current column 30 gives e = 40 and p = 70: columns 40
    // to 109 come first, then 0 to 29. Columns 30 to 39 stay out of sight, as drawing may still be
    // going on there.
    const int e = (_cur_col + m._x2) % (_w + m._x2);
    const int p = std::min(_w, _w + m._x2 - e);
    _pic.set_src_clipper(Rect(e - m._x1, -m._y1, e - m._x1 + p, -m._y1 + _h));
    // The left edges of clip and box add up to the display column where the piece starts: 0 here,
    // p for the second piece.
    _pic.set_box(Rect(m._x1 - e, m._y1, m._x1 - e + p, m._y1 + _h));
    _pic.blit(r, buf);
    if (p < _w) {
      _pic.set_src_clipper(Rect(-m._x1, -m._y1, _w - p - m._x1, _h - m._y1));
      _pic.set_box(Rect(p + m._x1, m._y1, _w + m._x1, _h + m._y1));
      _pic.blit(r, buf);
    }
  }

  int get_cur_col() const { return _cur_col; }
  const Coord2D& get_back_buffer_size() const { return _back_buf.get_size(); }
  AlphaRGB& use_back_pixel(int x, int y) { return _back_buf.get_data_ptr()[y * _bw + x]; }

  void scroll_1_pix() {
    const Rect& m = _margins;
    AlphaRGB* pix = _back_buf.get_data_ptr();
    if (_prefill_flag) {
      // The column x2 ahead is the one that drawing can reach only after this step, so what is
      // already drawn into the right margin survives. The largest value, for the last ring column,
      // is the last column of the buffer.
      const int x = _cur_col + m._x2 - m._x1;
      for (int y = -m._y1; y < -m._y1 + _h; ++y) {
        pix[y * _bw + x] = _fill_color;
      }
    }
    ++_cur_col;
    if (_cur_col >= _wrap_col) {
      // What was drawn past the ring's end belongs to its first x2 columns, so it is copied there
      // before the current column returns to 0; without this, shapes crossing the wrap would be
      // cut.
      for (int y = -m._y1; y < -m._y1 + _h; ++y) {
        AlphaRGB* row = pix + y * _bw;
        for (int i = 0; i < m._x2; ++i) {
          row[-m._x1 + i] = row[-m._x1 + _w + m._x2 + i];
        }
      }
      _cur_col = 0;
    }
  }

private:
  // Declared before _pic, which is given its pixel data, so that the buffer is destroyed after the
  // picture.
  DR _back_buf;
  Picture _pic;
  Rect _margins;
  int _w;
  int _h;
  int _bw;
  int _bh;
  AlphaRGB _fill_color = AlphaRGB(0, 0, 0, 0);
  int _wrap_col;
  int _cur_col;
  bool _prefill_flag = true;
};

// A control that shows a scrolling display between a graduation (below) and a screen picture
// (above).
class ScrScrollCtrlInterface : public ControlInterface {
public:
  virtual void do_set_graduation_pic(const Picture& pic) = 0;
  virtual void do_remove_graduation_pic() = 0;
  virtual void do_set_screen_pic(const Picture& pic) = 0;
  virtual void do_remove_screen_pic() = 0;
  virtual ScrScrollDispInterface& do_use_display() = 0;
};

// DISP must derive from ScrScrollDispInterface and be constructible from a size and margins.
template <class DISP>
class ScrScrollCtrlTpl : public ScrScrollCtrlInterface {
public:
  ScrScrollCtrlTpl(const Coord2D& size, const Rect& margins) : _disp(size, margins) {
    set_box(Rect(0, 0, size._x, size._y));
  }

  void do_set_graduation_pic(const Picture& pic) override {
    _graduation_pic = pic;
    _graduation_flag = true;
  }
  void do_remove_graduation_pic() override { _graduation_flag = false; }
  void do_set_screen_pic(const Picture& pic) override {
    _screen_pic = pic;
    _screen_flag = true;
  }
  void do_remove_screen_pic() override { _screen_flag = false; }
  ScrScrollDispInterface& do_use_display() override { return _disp; }
  DISP& use_disp() { return _disp; }

  int redraw(Redraw& msg) override {
    // In the control's own coordinates, in which the display's top-left corner is (0, 0).
    const Rect r = msg.get_dest_rect() - get_coord();
    RenderingBufferInterface& buf = msg.get_rend_buf_ref();
    if (_graduation_flag) {
      _graduation_pic.blit(r, buf);
    }
    _disp.do_redraw(r, buf);
    if (_screen_flag) {
      _screen_pic.blit(r, buf);
    }
    return 0;
  }

private:
  DISP _disp;
  Picture _graduation_pic;
  bool _graduation_flag = false;
  Picture _screen_pic;
  bool _screen_flag = false;
};

typedef ScrScrollDispTpl<PictureDrawableTpl<AlphaPicData24>> ScrScrollDisp24;
typedef ScrScrollCtrlTpl<ScrScrollDisp24> ScrScrollCtrl24;

}  // namespace direzi
