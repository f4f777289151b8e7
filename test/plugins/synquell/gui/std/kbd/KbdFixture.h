#pragma once
// The keyboard section on the instrument's real DSP object, dressed from the standard edition's
// generated skin in the offscreen widget window: the window's control group stands for the
// keyboard's group, two knobs for the Tess mode and offset knobs, and the fixture's fast timer
// for the window's.

#include <GuiKeyboard.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../setup/StdSkinRig.h"
#include "direzi/Knob.h"
#include "direzi/SetTimer.h"
#include "synquell/FBTessalyDsp.h"

#include "../../DspRig.h"

namespace stdkbd {

class KbdFixture : public stdskin::SetupWindow {
protected:
  void SetUp() override {
    SetupWindow::SetUp();  // the skin first: the DSP rig then takes the bundle with the banks
    rig = std::make_unique<guitest::DspRig>();
    ASSERT_TRUE(rig->ok);
    dsp().get_param_ref(319).set_val(0);  // no noise: the sub oscillator alone
    ASSERT_EQ(kbd.init(nullptr, dsp(), dsp().use_led_mgr()), 0);
    ASSERT_EQ(kbd.build({su, use_table(), ctrls, mode_knob, offset_knob, dsp().use_hp_main_mgr(), fast}), 0);
    ctrls.refresh_coord(direzi::Coord2D(0, 0));
    dsp().set_gui_kbd_mgr(&kbd.use_kbd_mgr());
  }
  void TearDown() override {
    if (rig) dsp().set_gui_kbd_mgr(nullptr);
    while (ctrls.get_nbr_controls() > 0) ctrls.erase(0);
    SetupWindow::TearDown();
  }

  FBTessalyDsp& dsp() { return rig->dsp; }
  // One tick of the fast timer, as the open window runs it.
  void fast_tick() {
    direzi::Notify n(0, 0);
    fast.send_message(n);
  }
  // The Tess knobs moved as the user moves them.
  void set_mode(int mode) { mode_knob.set_val_user(mode / 6.0, 200); }
  void set_offset(int offset) { offset_knob.set_val_user((offset + 1) / 10.0, 200); }

  const direzi::PianoKeyboard::KeyInfo& key(int note) {
    return kbd.use_keyboard().use_key(kbd.get_key_index(note));
  }
  // Clicks the key of a note at a point of its picture (a press, released by the next click).
  void click(int note, int x, int y) {
    direzi::PianoKeyboard& k = kbd.use_keyboard();
    k.hit_key(k.get_coord() + key(note)._pos + direzi::Coord2D(x, y));
  }
  void release() { kbd.use_keyboard().release_latest_pressed_key(); }
  bool pressed(int note) { return key(note)._pressed_flag; }

  // Frequency of the left channel by its upward zero crossings over n blocks, after settling.
  double measure_hz(int n) {
    rig->render(4);
    std::vector<float> all;
    for (int b = 0; b < n; ++b) {
      rig->render(1);
      all.insert(all.end(), rig->l.begin(), rig->l.end());
    }
    int first = -1, last = -1, count = 0;
    for (std::size_t i = 1; i < all.size(); ++i) {
      if (all[i - 1] < 0 && all[i] >= 0) {
        if (first < 0) first = int(i);
        last = int(i);
        ++count;
      }
    }
    return count > 1 ? (count - 1) * double(guitest::DspRig::FS) / (last - first) : 0;
  }
  static double note_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

  std::unique_ptr<guitest::DspRig> rig;
  direzi::Knob mode_knob;
  direzi::Knob offset_knob;
  GuiKeyboard kbd;
};

}  // namespace stdkbd
