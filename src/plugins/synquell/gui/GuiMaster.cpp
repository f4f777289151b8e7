/*
 * Wires the master controls to their parameters and the DSP, then skins and places them. init()
 * must come first: it sets _gui_ptr and stores the parameter indices that build() uses to join
 * each control to its meta-control. The main parameters go through one shared binding, while
 * polyphony, a hidden parameter, is wired by hand with a control and a text box on the same value.
 */
#include <GuiMaster.h>

#include "direzi/SetTimer.h"

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <FbtHPGuiMgr.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/TimerMultiClient.h"
#include "synquell/Effect.h"
#include "synquell/FBTessalyDsp.h"

int GuiMaster::init(FBTessalyGui& gui) {
  set_gui(gui);
  FBTessalyDsp& dsp = gui.use_dsp();

  // The stored index is read again in build(), where place_main() passes it to connect_main().
  auto bind_main = [&gui](auto& bundle, int index) {
    bundle._param_index = index;
    bundle._ctrl.set_listener(&bundle._listener);
    gui.setup_main_param(bundle._mgr, bundle._listener, index);
    bundle._mgr.associate_param();
  };
  bind_main(_mono_mode, MONO_MODE_PARAM);
  bind_main(_master_vol, MASTER_VOL_PARAM);
  bind_main(_limiter, LIMITER_PARAM);
  bind_main(_slide_time, SLIDE_TIME_PARAM);

  FbtHPGuiMgr& hp = gui.use_hp_gui_mgr();
  rezi::NormalizedParamInterface& poly = hp.use_param_ref(0);
  // The casts give the list a single element type, which the loop needs as the two listeners
  // differ in class. Both are tied to hidden parameter 0.
  for (rezi::HPListenerBase* l : {static_cast<rezi::HPListenerBase*>(&_poly_ctrl_listener),
                                  static_cast<rezi::HPListenerBase*>(&_poly_tb_listener)}) {
    l->set_meta_list(hp.use_hp_mcl());
    l->set_cmd(gui.use_hp_gui_cmd());
    l->associate_param(0, poly);
  }
  _poly_ctrl_listener.set_ci(_poly_ctrl);
  _poly_tb_listener.set_ci(_poly_tb);
  _poly_ctrl.set_listener(&_poly_ctrl_listener);
  _poly_tb.set_listener(&_poly_tb_listener);
  // Links the pair: the control's listener knows the box that displays its value, and the box's
  // listener knows the control's listener.
  _poly_ctrl_listener.set_display_ptr(&_poly_tb);
  _poly_tb_listener.set_ctrl_listener(_poly_ctrl_listener);

  _panic_listener.set_ci(_panic_pb);
  _panic_pb.set_listener(&_panic_listener);
  _panic_listener.init(dsp);

  _chn_spin_listener.init(gui);
  _chn_spin_listener.set_ci(_chn_spin);
  _chn_spin.push_back_listener(&_chn_spin_listener);
  _chn_tb_listener.init(gui);
  _chn_tb_listener.set_ci(_chn_tb);
  _chn_tb.push_back_listener(&_chn_tb_listener);
  // The slow timer calls this listener, so the channel text is updated without the user touching
  // the spin.
  gui.use_timer_multi_client_slow().add_client(_chn_tb_listener);
  _chn_spin_listener.set_tb_ptr(&_chn_tb);

  _clip_led_listener.set_clip_detector(dsp.use_effect().use_clip_detector());
  _clip_led_listener.set_ci(_clip_led);
  _clip_led.set_listener(&_clip_led_listener);
  return 0;
}

int GuiMaster::build() {
  setup_skin(_gui_ptr->use_ctrl_setup());
  direzi::CtrlGroupItem& voice = use_group(Group::VOICE);
  direzi::CtrlGroupItem& channel = use_group(Group::CHANNEL);
  direzi::CtrlGroupItem& output = use_group(Group::OUTPUT);
  place_main(_mono_mode, voice, MONO_MODE_CTRL_X, MONO_MODE_CTRL_Y);
  place_main(_master_vol, output, MASTER_VOL_CTRL_X, MASTER_VOL_CTRL_Y);
  place_main(_limiter, output, LIMITER_CTRL_X, LIMITER_CTRL_Y);
  place_main(_slide_time, voice, SLIDE_TIME_CTRL_X, SLIDE_TIME_CTRL_Y);
  place(_poly_ctrl, voice, POLYPHONY_CTRL_X, POLYPHONY_CTRL_Y);
  // Polyphony is joined through the hidden parameters' list, so it cannot use place_main(), which
  // goes through the main one.
  _gui_ptr->use_hp_gui_mgr().use_hp_mcl()[0].connect(_poly_ctrl, _poly_ctrl_listener);
  place(_panic_pb, voice, PANIC_CTRL_X, PANIC_CTRL_Y);
  // One channel per step.
  _chn_spin.set_quick_step(1.0 / 16);
  // Equal to the quick step, 0.0625, so the faster gesture does not skip channels either.
  _chn_spin.set_very_quick_step(1.0 / 16);
  place(_chn_spin, channel, CHANNEL_CTRL_X, CHANNEL_CTRL_Y);
  init_tb(_poly_tb, POLYPHONY_TB_W, POLYPHONY_TB_H);
  place(_poly_tb, voice, POLYPHONY_TB_X, POLYPHONY_TB_Y);
  init_tb(_chn_tb, CHANNEL_TB_W, CHANNEL_TB_H);
  place(_chn_tb, channel, CHANNEL_TB_X, CHANNEL_TB_Y);
  // The box shows the channel from the first frame, not from the slow timer's first tick.
  direzi::Notify first_tick(-1, 0.0);
  _chn_tb_listener.send_message(first_tick);
  place_vu_meters(output);
  place(_clip_led, output, CLIP_LED_CTRL_X, CLIP_LED_CTRL_Y);
  return 0;
}

void GuiMaster::place(direzi::ControlInterface& ctrl, direzi::CtrlGroupItem& group, int x, int y) {
  ctrl.set_rel_coord(direzi::Coord2D(x, y));
  group.push_back(ctrl);
}

// The cast turns a negative index into a huge one, so a single test rejects both ends. A rejected
// control is still placed, but has no meta-control.
void GuiMaster::connect_main(int index, direzi::ControlInterface& ctrl, rezi::MainParamCtrlListener& listener) {
  rezi::MetaControlList& mcl = _gui_ptr->use_mcl();
  if (std::uint64_t(index) < mcl.size()) mcl[std::uint64_t(index)].connect(ctrl, listener);
}

void GuiMaster::place_vu_meters(direzi::CtrlGroupItem& group) {
  _vu_l.set_rel_coord(direzi::Coord2D(VU_METER_L_CTRL_X, VU_METER_L_CTRL_Y));
  _vu_r.set_rel_coord(direzi::Coord2D(VU_METER_R_CTRL_X, VU_METER_R_CTRL_Y));
  FBTessalyDsp& dsp = _gui_ptr->use_dsp();
  int chn = 0;
  // The list order sets the channel: left is 0, right is 1.
  for (auto* p : {&_vu_l_listener, &_vu_r_listener}) {
    direzi::VuMeterNeedle& needle = chn == 0 ? _vu_l : _vu_r;
    p->set_ci(needle);
    p->set_index_chn(chn);
    p->set_dsp(dsp);
    needle.set_listener(p);
    ++chn;
  }
  group.push_back(_vu_l);
  group.push_back(_vu_r);
}

// Leaves the box empty, so build() calls it on the channel box before the first tick fills in the
// text.
void GuiMaster::init_tb(direzi::TextBox& tb, int w, int h) {
  tb.set_font(*_gui_ptr->get_font(1));
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(true);
  tb.set_frame_size(direzi::Coord2D(w, h));
  tb.set_justification(direzi::TextFrame::Justification(1));
  tb.set_font_color(TB_TEXT_COLOR);
  tb.set_legend("a mix pane tb :");
  tb.set_box(direzi::Rect(0, 0, w, h));
  tb.set_text("");
}
