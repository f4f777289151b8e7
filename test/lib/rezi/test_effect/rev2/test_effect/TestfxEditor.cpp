/*
 * Builds the editor's controls from named pictures and a font, and gathers them in one group whose
 * order is the drawing order. User edits leave through the listener of each control, and values
 * from outside come in through show_value, which drops those for the control being edited. The
 * preset row, its LEDs and the meter are set up only when there is a GUI object with a DSP. The
 * meter's custom event then drives tick, and on_open has to be called after each opening to start
 * it.
 */
#include "test_effect/TestfxEditor.h"

#include <vector>

#include "basic/SharedPtr.h"
#include "direzi/FontFactory.h"
#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/HostGuiInterface.h"
#include "test_effect/TestfxGui.h"
#include "zolt/zdbg/Log.h"

namespace {

constexpr float LED_RATE = 1000;  // the LEDs' clock, in ticks per second

}  // namespace

TestfxEditor::TestfxEditor(rezi::HostGuiInterface& host, rezi::GuiInterface* gui) : _host(host) {
  namespace S = testfx_skin;
  // The background and the controls below get their pictures through load, which also keeps the
  // picture data alive for them.
  _bkg.set_picture(load(S::BKG_NAME));

  std::vector<direzi::Picture> frames;
  for (int i = 0; i < S::KNOB_FRAMES; ++i) frames.push_back(load(S::knob_name(i)));
  _knob.set_button_pics(frames);
  _knob.set_box(direzi::Rect(0, 0, S::KNOB_SIZE, S::KNOB_SIZE));
  _knob.set_rel_coord(direzi::Coord2D(S::KNOB_X, S::KNOB_Y));
  _knob.set_neutral_val(0.8);
  _knob.set_listener(&_knob_listener);
  _ctrls.push_back(_knob);
  std::vector<direzi::Picture> side_frames;
  for (int i = 0; i < S::SIDE_FRAMES; ++i) side_frames.push_back(load(S::side_name(i)));
  _side.set_button_pics(side_frames);
  _side.set_box(direzi::Rect(0, 0, S::SIDE_BOX_W, S::KNOB_SIZE));
  _side.set_rel_coord(direzi::Coord2D(S::SIDE_X, S::KNOB_Y));
  // The box is 72 pixels wide (32 + 2 * 20). The zones take 0 to 16 and 56 to 72, which leaves the
  // knob and its two 4-pixel gaps free between them.
  _side.add_zone(direzi::Rect(0, 0, S::SIDE_W, S::KNOB_SIZE), 0);
  _side.add_zone(direzi::Rect(S::SIDE_BOX_W - S::SIDE_W, 0, S::SIDE_BOX_W, S::KNOB_SIZE), 1);
  _knob.bind(_side);
  _ctrls.push_back(_side);

  // The gain's value box, bound to the knob through the gain's value editor.
  _gain_param.init(-6.0, GAIN, "Gain");
  _gain_text_listener.associate_param(GAIN, _gain_param);
  _knob.push_back_listener(&_gain_text_listener);
  _gain_editor.set_num_val_listener(&_gain_text_listener);
  // The shared pointer gives the value editor its own hold on this listener. The box fetches it
  // back from the editor further down, so it has to be set before that.
  _gain_editor.set_num_val_tb_listener_sptr(basic::SharedPtr<rezi::NumParamListener>(new rezi::NumValTbListener));
  _font.reset(direzi::FontFactory::get_instance().create(S::FONT_NAME));
  _val_box.set_font(*_font);
  _val_box.set_font_color(S::VAL_COLOUR);
  _val_box.set_justification(direzi::TextFrame::Justification_CENTER);
  // The text frame is smaller than the box, 48 - 6 = 42 by 14 - 2 = 12 pixels, which leaves a
  // margin of 3 pixels at the sides.
  _val_box.set_frame_size(direzi::Coord2D(S::VAL_W - 6, S::VAL_H - 2));
  _val_box.set_text_hot_point(direzi::Coord2D(-3, -2));
  _val_box.set_editable_flag(true);
  _val_box.set_box(direzi::Rect(0, 0, S::VAL_W, S::VAL_H));
  _val_box.set_rel_coord(direzi::Coord2D(S::VAL_X, S::VAL_Y));
  _val_box.set_listener(_gain_editor.use_num_val_tb_listener_ptr());
  _ctrls.push_back(_val_box);

  // The trim's spin: its buttons and handle stacked, each placed by its picture's position.
  const auto spin_pic = [this](const char* part, int frame, int y) {
    direzi::Picture p = load(S::spin_name(part, frame));
    // The negative hot point shifts the picture down by y: the handle starts at 12 and the down
    // button at 12 + 8 = 20, so the stack ends at 32, the height of the spin's box.
    p.set_hot(direzi::Coord2D(0, -y));
    return p;
  };
  constexpr int HND_Y = S::SPIN_BTN_H;
  constexpr int DWN_Y = S::SPIN_BTN_H + S::SPIN_HND_H;
  _spin.set_button_up_pic_up(spin_pic("up", 0, 0));
  _spin.set_button_up_pic_down(spin_pic("up", 1, 0));
  _spin.set_button_center_pic_up(spin_pic("hnd", 0, HND_Y));
  _spin.set_button_center_pic_down(spin_pic("hnd", 1, HND_Y));
  _spin.set_button_down_pic_up(spin_pic("dwn", 0, DWN_Y));
  _spin.set_button_down_pic_down(spin_pic("dwn", 1, DWN_Y));
  // Steps are fractions of the normalised range: one trim step is 1/60, and the very quick step is
  // four of them, 1/15.
  _spin.set_quick_step(1.0 / S::TRIM_STEPS);
  _spin.set_very_quick_step(4.0 / S::TRIM_STEPS);
  _spin.set_mouse_step(1.0 / S::TRIM_STEPS);
  _spin.set_box(direzi::Rect(0, 0, S::SPIN_W, S::SPIN_H));
  _spin.set_rel_coord(direzi::Coord2D(S::SPIN_X, S::SPIN_Y));
  _spin.set_listener(&_spin_listener);
  _ctrls.push_back(_spin);
  if (gui != nullptr && gui->get_dsp() != nullptr) _spin.set_val_auto(gui->get_dsp()->get_param_ref(TRIM).get_val_norm(), 1);

  // Leaving here keeps _presets null, which is what on_open and the destructor test before they
  // use the preset row.
  if (gui == nullptr || gui->get_dsp() == nullptr) return;
  _leds.init();
  _leds.set_sample_freq(LED_RATE);
  _leds.activate(true);
  // Besides setting the position, this adds the control to the group, so the order of the calls
  // below decides what is drawn over what.
  const auto place = [this](direzi::ControlInterface& c, int x, int y, int w, int h) {
    c.set_box(direzi::Rect(0, 0, w, h));
    c.set_rel_coord(direzi::Coord2D(x, y));
    _ctrls.push_back(c);
  };
  // The shade goes in before the row, so that it darkens only the background under it.
  _shade.set(load(S::SHADE_NAME));
  place(_shade, S::SHADE_X, S::SHADE_Y, S::SHADE_W, S::SHADE_H);
  for (direzi::Diode& led : _led_arr) led.set_nbr_button_frames(2);
  for (int f = 0; f < 2; ++f) {
    _store.set_button_pic(f, load(S::button_name(0, f)));
    // Name 0 belongs to the store flip-flop, so buttons 0, 1 and 2 take names 1, 2 and 3: all,
    // load and save.
    for (int b = 0; b < 3; ++b) _buttons[std::size_t(b)].set_button_pic(f, load(S::button_name(b + 1, f)));
    for (int m = 0; m < S::NBR_MEM; ++m) {
      _mem_arr[std::size_t(m)].set_button_pic(f, load(S::mem_name(m, f)));
      _led_arr[std::size_t(m)].set_button_pic(f, load(S::led_name(f)));
    }
  }
  place(_store, S::BTN_X[0], S::BTN_Y, S::BTN_W, S::BTN_H);
  for (int b = 0; b < 3; ++b) place(_buttons[std::size_t(b)], S::BTN_X[b + 1], S::BTN_Y, S::BTN_W, S::BTN_H);
  direzi::ControlInterface* mem_ptr_arr[S::NBR_MEM];
  for (int m = 0; m < S::NBR_MEM; ++m) {
    place(_mem_arr[std::size_t(m)], S::mem_x(m), S::MEM_Y, S::MEM_W, S::MEM_H);
    place(_led_arr[std::size_t(m)], S::led_x(m), S::LED_Y, S::LED_SIZE, S::LED_SIZE);
    mem_ptr_arr[m] = &_mem_arr[std::size_t(m)];
  }
  _presets = std::make_unique<rezi::TessPreMgr>(S::NBR_MEM);
  const int ret = _presets->init(*gui, nullptr, mem_ptr_arr, _store, _buttons[0], _buttons[1], _buttons[2], _leds,
                                 "static_presets");
  // A non-zero result is logged and not treated as fatal: the editor opens with its row all the
  // same.
  if (ret != 0) ZOLT_LOG_WARNING("TestfxEditor: no factory bank for the memories (%1%)", ret);
  _presets->set_gui_transition_time(TRANSITION_TIME);
  _meter.set_time_refresh(TICK_PERIOD);
  _meter.set_listener(&_tick_listener);
  _ctrls.push_back(_meter);
}

TestfxEditor::~TestfxEditor() {
  // Done while the controls and LEDs handed to the preset manager in init still exist.
  if (_presets) _presets->restore();
  _val_box.set_listener(nullptr);
  // The listener is declared after the knob and so is destroyed before it; its pointer is taken
  // out of the knob first.
  _knob.remove_listener(&_gain_text_listener);
}

direzi::Picture TestfxEditor::load(const std::string& name) {
  // The picture is given a reference to this data, so the data has to live as long as the
  // controls. The vector holds pointers, so its growth does not move the objects, and it is
  // declared before the controls, so it is destroyed after them.
  _data_arr.emplace_back(direzi::PicDataFactory::get_instance().create(name.c_str()));
  direzi::Picture p;
  p.set_data(*_data_arr.back());
  return p;
}

void TestfxEditor::attach(direzi::WindowInterface& window) {
  TestfxGui::attach_editor(window, _bkg, _ctrls);
}

void TestfxEditor::on_open() {
  // The window's timers went with its last closing: the tick starts again.
  if (!_presets) return;
  // Switched off before on, so that a meter still marked active from the last opening starts
  // afresh.
  _meter.deactivate_vu();
  _meter.activate_vu();
}

void TestfxEditor::show_value(int index, float norm) {
  // _editing is shared by reference with the knob's and the spin's listeners. It starts at -1,
  // which no parameter index equals, so every value passes until an edit begins. Without the test,
  // a value echoed by the host could pull the control away from the user's hand.
  if (index == _editing) return;
  if (index == GAIN) _knob.set_val_auto(norm, 1);
  if (index == TRIM) _spin.set_val_auto(norm, 1);
}

void TestfxEditor::tick() {
  // 1000 ticks per second times 0.05 s gives 50 ticks a call, so the LEDs keep real time as long
  // as the meter calls at its period.
  _leds.tick(int(LED_RATE * TICK_PERIOD));
  for (int m = 0; m < testfx_skin::NBR_MEM; ++m) {
    direzi::Diode& led = _led_arr[std::size_t(m)];
    const double v = _leds.get_key_led_value(m);
    // An LED whose value has not changed is left alone, which spares it a needless update.
    if (v != led.get_val()) led.set_val_auto(v, 1);
  }
}

double TestfxEditor::GainTextListener::change_num_val(double val, int priority) {
  // The parameter takes the value before the base class runs, so that text made from the parameter
  // shows the new gain and not the one before.
  if (use_param() != nullptr) use_param()->set_val_norm(float(val));
  return NumValListenerInterface::change_num_val(val, priority);
}

void TestfxEditor::TickListener::send_custom_event(long id, void*) {
  if (id == 0) _editor.tick();
}
