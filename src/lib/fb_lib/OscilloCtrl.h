#pragma once
// The oscilloscope screen: a scrolling display whose trace renderer draws what a probe saw
// since the last refresh. The owner gives the renderer its probe, colour, amplitude, offset and
// speed, and refreshes the control on its scope timer.

#include "direzi/Coord2D.h"
#include "direzi/OscilloRenderer.h"
#include "direzi/PictureDrawableTpl.h"
#include "direzi/Rect.h"
#include "direzi/ScrScrollDisp.h"

namespace fb_lib {

template <class PD, class BL>
class OscilloCtrl : public direzi::ScrScrollCtrlTpl<direzi::ScrScrollDispTpl<direzi::PictureDrawableTpl<PD>>> {
public:
  using Base = direzi::ScrScrollCtrlTpl<direzi::ScrScrollDispTpl<direzi::PictureDrawableTpl<PD>>>;

  explicit OscilloCtrl(const direzi::Coord2D& size) : Base(size, direzi::Rect(-10, -10, 10, 10)) {
    _renderer.set_scrolling_dev(this->do_use_display());
  }

  direzi::OscilloRendererInterface& use_renderer() { return _renderer; }

  // Draws the columns due since the last refresh, then redraws as any control.
  void refresh_display() override {
    _renderer.update_display();
    Base::refresh_display();
  }

private:
  direzi::OscilloRendererTpl<BL> _renderer;
};

}  // namespace fb_lib
