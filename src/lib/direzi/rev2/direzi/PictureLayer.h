#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/Picture.h"

namespace direzi {

// A passive control that combines its picture with what was drawn under it in the window's
// buffer; the kind decides how (added or multiplied). It has no value, takes no input and has an
// empty hit box until its owner sets one. Setting or removing the picture asks for no redraw.
class PictureLayer : public ControlInterface {
public:
  void set(const Picture& pic) {
    _pic = pic;
    _present_flag = true;
  }
  void remove() { _present_flag = false; }
  bool is_present() const { return _present_flag; }

  void do_activate(bool flag) override;
  int redraw(Redraw& msg) override;

protected:
  virtual void combine(const Picture& pic, const Rect& r, RenderingBufferInterface& buf) const = 0;

private:
  Picture _pic;
  bool _present_flag = false;
};

// Adds its picture to the pixels below.
class PictureAdd : public PictureLayer {
protected:
  void combine(const Picture& pic, const Rect& r, RenderingBufferInterface& buf) const override { pic.add(r, buf); }
};

// Multiplies the pixels below by its picture.
class PictureMultiply : public PictureLayer {
protected:
  void combine(const Picture& pic, const Rect& r, RenderingBufferInterface& buf) const override {
    pic.multiply(r, buf);
  }
};

}  // namespace direzi
