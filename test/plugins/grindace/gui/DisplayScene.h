#pragma once
// The main display over an engine rendering a 2 kHz sine into both spectrum taps, in the
// editor's window, with its mask and reflection ready to lay over it once the display is placed.
#include <cmath>
#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/PicLayer.h"
#include "direzi/PictureLayer.h"

namespace grindace_test {

struct DisplayScene {
  grtest::Rig rig{44100};
  Window w;
  Display d;
  direzi::PicLayer mask;
  direzi::PictureAdd reflect;
  std::vector<float> l = std::vector<float>(4096 * 2), r;
  long phase = 0;

  explicit DisplayScene(double t0) : w(t0) {
    rig.dsp->enable_fft_analysis_input(true);
    rig.dsp->enable_fft_analysis_output(true);
    d.gc->set_fft_mgr(*rig.dsp->use_fft_mgr_input(), *rig.dsp->use_fft_mgr_output());
    loaded_skin().setup_main_mask(mask);
    loaded_skin().setup_main_reflect(reflect);
  }
  ~DisplayScene() {
    d.gc->deactivate();
    w.ctrls.erase(reflect);
    w.ctrls.erase(mask);
    w.ctrls.erase(*d.gc);
  }
  DisplayScene(const DisplayScene&) = delete;
  DisplayScene& operator=(const DisplayScene&) = delete;

  // The mask and the reflection over the display, as the effect page lays them, the layout
  // tables' (0, 0) at origin.
  void add_overlays(direzi::Coord2D origin = direzi::Coord2D(0, 0)) {
    w.add(mask, GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_MAIN_MASK) + origin);
    w.add(reflect, GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_MAIN_REFLECT) + origin);
  }
  // One block of the sine through the engine.
  void render() {
    for (std::size_t i = 0; i < l.size(); ++i) l[i] = 0.5f * float(std::sin(2 * M_PI * 2000 * double(phase++) / 44100));
    r = l;
    rig.render(l, r);
  }
};

}  // namespace grindace_test
