/*
 * Builds the editor's control tree from named resources and moves values between it, the DSP's
 * parameters and the host. Changes coming in reach show_value, which prints them through the DSP's
 * own parameter object. A typed gain or a chosen menu item goes through set_from_user, which tells
 * the host and then takes that same display path. The constructor fills the tree, and attach then
 * hands its roots to a window.
 */
#include "TesttoneEditor.h"

#include "TesttoneDsp.h"

#include "direzi/FontFactory.h"
#include "direzi/MenuRequest.h"
#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
#include "direzi/WindowInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"

namespace {

// These indices must agree with Param_GAIN and Param_WAVE in TesttoneDsp, as they select the
// parameter in both the DSP and the host.
const int GAIN = 0;
const int WAVE = 3;

}  // namespace

TesttoneEditor::TesttoneEditor(rezi::DspInterface& dsp, rezi::HostGuiInterface& host)
    : _dsp(dsp),
      _host(host),
      _bkg_data(direzi::PicDataFactory::get_instance().create("testtone_bkg")),
      _logo_data(direzi::PicDataFactory::get_instance().create("testtone_logo")),
      _font(direzi::FontFactory::get_instance().create("testtone_font")) {
  direzi::Picture bkg;
  bkg.set_data(*_bkg_data);
  _bkg.set_picture(bkg);

  direzi::Picture logo;
  logo.set_data(*_logo_data);
  _logo.add_pic(logo, 1.0f);
  _logo.set_rel_coord(direzi::Coord2D(LOGO_X, LOGO_Y));
  _logo.set_box(direzi::Rect(0, 0, LOGO_SIZE, LOGO_SIZE));

  for (direzi::TextBox* box : {&_gain_box, &_wave_box}) {
    box->set_font(*_font);
    box->set_frame_size(direzi::Coord2D(BOX_W, BOX_H));
    box->set_font_color(TEXT_COLOUR);
    box->set_box(direzi::Rect(0, 0, BOX_W, BOX_H));
  }
  _gain_box.set_rel_coord(direzi::Coord2D(BOX_X, GAIN_Y));
  _gain_box.set_editable_flag(true);
  _gain_box.set_listener(&_gain_listener);
  _wave_box.set_rel_coord(direzi::Coord2D(BOX_X, WAVE_Y));
  _wave_box.set_listener(&_wave_box_listener);

  _sine_item.set_listener(_sine_listener);
  _square_item.set_listener(_square_listener);
  _wave_menu.push_back(_sine_item);
  _wave_menu.push_back(_square_item);

  _ctrls.push_back(_logo);
  _ctrls.push_back(_gain_box);
  _ctrls.push_back(_wave_box);
  _widgets.add_to(_ctrls);
  show_param(GAIN);
  show_param(WAVE);
  // Both helpers put their controls into _ctrls and erase them again in their destructors. _ctrls
  // is declared before the two pointers, so it is destroyed after them and is still there for
  // those calls.
  _param_editors = std::make_unique<TesttoneParamEditors>(dsp, host, _ctrls, *_font, TEXT_COLOUR);
  if (auto* tt = dynamic_cast<TesttoneDsp*>(&dsp)) {
    _keyboard = std::make_unique<TesttoneKeyboard>(tt->use_kbd_mgr(), host, _ctrls);
  }
}

void TesttoneEditor::attach(direzi::WindowInterface& window) {
  window.set_background_root(_bkg);
  window.set_ctrl_group_root(_ctrls);
  _bkg.refresh_coord(direzi::Coord2D(0, 0));
  _ctrls.refresh_coord(direzi::Coord2D(0, 0));
  window.set_max_size(direzi::Coord2D(WIDTH, HEIGHT));
  window.set_size(direzi::Coord2D(WIDTH, HEIGHT));
}

// The widgets receive each index, while a text box exists for the gain and the waveform alone. The
// check marks split the range at 0.5: a norm of 0.49 ticks Sine, and 0.5 already ticks Square.
void TesttoneEditor::show_value(int index, float norm) {
  _widgets.show_value(index, norm);
  direzi::TextBox* box = index == GAIN ? &_gain_box : index == WAVE ? &_wave_box : nullptr;
  if (box == nullptr) return;
  const rezi::NormalizedParamInterface& p = _dsp.get_param_ref(index);
  char txt[128];
  p.print_val(txt, sizeof(txt), p.denormalize_val(norm));
  box->set_text(txt);
  if (index == WAVE) {
    _sine_item.set_check(norm < 0.5f);
    _square_item.set_check(norm >= 0.5f);
  }
}

void TesttoneEditor::show_param(int index) { show_value(index, _dsp.get_param_ref(index).get_val_norm()); }

void TesttoneEditor::set_from_user(int index, float norm) {
  _host.set_param(index, norm, PRIORITY_USER);
  // Shown at once, without waiting for the host to report the change back.
  show_value(index, norm);
}

void TesttoneEditor::GainListener::send_custom_event(long id, void*) {
  if (id != 2) return;
  const rezi::NormalizedParamInterface& p = _ed._dsp.get_param_ref(GAIN);
  bool ok = false;
  const double real = p.scan_val(_ed._gain_box.get_text(), ok);
  if (ok) {
    // The typed text becomes a real value, then a normalised one, and show_value prints it back,
    // so the box ends up with the parameter's own formatting.
    _ed.set_from_user(GAIN, p.normalize_val(real));
  } else {
    _ed.show_param(GAIN);  // not a gain: the box shows the current one again
  }
}

void TesttoneEditor::WaveBoxListener::send_custom_event(long id, void*) {
  if (id != 1) return;
  direzi::MenuRequest req(_ed._wave_menu, direzi::Coord2D(0, 0));
  _ed._wave_box.send_message(req);
}

int TesttoneEditor::WaveItemListener::do_act() {
  _ed.set_from_user(WAVE, _norm);
  return 0;
}
