#include <GuiMaster.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <FbtHPGuiMgr.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/TimerMultiClient.h"
#include "synquell/Effect.h"
#include "synquell/FBTessalyDsp.h"

namespace {

constexpr int GROUP_GLOBAL = 1;
constexpr int GROUP_KBD_RIGHT = 2;

}  // namespace

int GuiMaster::init(FBTessalyGui& gui) {
  set_gui(gui);
  FBTessalyDsp& dsp = gui.use_dsp();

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
  for (rezi::HPListenerBase* l : {static_cast<rezi::HPListenerBase*>(&_poly_knob_listener),
                                  static_cast<rezi::HPListenerBase*>(&_poly_tb_listener)}) {
    l->set_meta_list(hp.use_hp_mcl());
    l->set_cmd(gui.use_hp_gui_cmd());
    l->associate_param(0, poly);
  }
  _poly_knob_listener.set_ci(_poly_knob);
  _poly_tb_listener.set_ci(_poly_tb);
  _poly_knob.set_listener(&_poly_knob_listener);
  _poly_tb.set_listener(&_poly_tb_listener);
  _poly_knob_listener.set_display_ptr(&_poly_tb);
  _poly_tb_listener.set_ctrl_listener(_poly_knob_listener);

  _panic_listener.set_ci(_panic_pb);
  _panic_pb.set_listener(&_panic_listener);
  _panic_listener.init(dsp);

  _chn_spin_listener.init(gui);
  _chn_spin_listener.set_ci(_chn_spin);
  _chn_spin.push_back_listener(&_chn_spin_listener);
  _chn_tb_listener.init(gui);
  _chn_tb_listener.set_ci(_chn_tb);
  _chn_tb.push_back_listener(&_chn_tb_listener);
  gui.use_timer_multi_client_slow().add_client(_chn_tb_listener);
  _chn_spin_listener.set_tb_ptr(&_chn_tb);

  _clip_led_listener.set_clip_detector(dsp.use_effect().use_clip_detector());
  _clip_led_listener.set_ci(_clip_led);
  _clip_led.set_listener(&_clip_led_listener);
  return 0;
}

int GuiMaster::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& global = gui.use_gui_layout().use_cgi(GROUP_GLOBAL);
  direzi::CtrlGroupItem& right = gui.use_gui_layout().use_cgi(GROUP_KBD_RIGHT);
  rezi::MetaControlList& mcl = gui.use_mcl();
  auto place = [](direzi::ControlInterface& ctrl, direzi::CtrlGroupItem& group, int x, int y) {
    ctrl.set_rel_coord(direzi::Coord2D(x, y));
    group.push_back(ctrl);
  };
  auto connect = [&mcl](int index, direzi::ControlInterface& ctrl, rezi::MainParamCtrlListener& l) {
    if (std::uint64_t(index) < mcl.size()) mcl[std::uint64_t(index)].connect(ctrl, l);
  };

  setup.setup_sw_51(_mono_mode._ctrl);
  place(_mono_mode._ctrl, global, MONO_MODE_CTRL_X, MONO_MODE_CTRL_Y);
  connect(MONO_MODE_PARAM, _mono_mode._ctrl, _mono_mode._listener);
  setup.setup_kn_56(_master_vol._ctrl, true);
  place(_master_vol._ctrl, global, MASTER_VOL_CTRL_X, MASTER_VOL_CTRL_Y);
  connect(MASTER_VOL_PARAM, _master_vol._ctrl, _master_vol._listener);
  setup.setup_kn_56(_limiter._ctrl, true);
  place(_limiter._ctrl, global, LIMITER_CTRL_X, LIMITER_CTRL_Y);
  connect(LIMITER_PARAM, _limiter._ctrl, _limiter._listener);
  setup.setup_kn_56(_slide_time._ctrl, false);
  place(_slide_time._ctrl, global, SLIDE_TIME_CTRL_X, SLIDE_TIME_CTRL_Y);
  connect(SLIDE_TIME_PARAM, _slide_time._ctrl, _slide_time._listener);

  setup.setup_kn_56(_poly_knob, false);
  place(_poly_knob, global, POLYPHONY_CTRL_X, POLYPHONY_CTRL_Y);
  gui.use_hp_gui_mgr().use_hp_mcl()[0].connect(_poly_knob, _poly_knob_listener);

  setup.setup_pb_199(_panic_pb);
  place(_panic_pb, global, PANIC_CTRL_X, PANIC_CTRL_Y);

  setup.setup_sp_11(_chn_spin);
  _chn_spin.set_quick_step(1.0 / 16);
  _chn_spin.set_very_quick_step(1.0 / 16);
  place(_chn_spin, right, CHANNEL_CTRL_X, CHANNEL_CTRL_Y);

  init_tb(_poly_tb, POLYPHONY_TB_W, POLYPHONY_TB_H);
  place(_poly_tb, global, POLYPHONY_TB_X, POLYPHONY_TB_Y);
  init_tb(_chn_tb, CHANNEL_TB_W, CHANNEL_TB_H);
  place(_chn_tb, right, CHANNEL_TB_X, CHANNEL_TB_Y);

  setup.setup_vn_09(_vu_l);
  setup.setup_vn_10(_vu_r);
  _vu_l.set_rel_coord(direzi::Coord2D(VU_METER_L_CTRL_X, VU_METER_L_CTRL_Y));
  _vu_r.set_rel_coord(direzi::Coord2D(VU_METER_R_CTRL_X, VU_METER_R_CTRL_Y));
  FBTessalyDsp& dsp = gui.use_dsp();
  int chn = 0;
  for (auto* p : {&_vu_l_listener, &_vu_r_listener}) {
    direzi::VuMeterNeedle& needle = chn == 0 ? _vu_l : _vu_r;
    p->set_ci(needle);
    p->set_index_chn(chn);
    p->set_dsp(dsp);
    needle.set_listener(p);
    ++chn;
  }
  global.push_back(_vu_l);
  global.push_back(_vu_r);

  setup.setup_clipping_led(_clip_led);
  place(_clip_led, global, CLIP_LED_CTRL_X, CLIP_LED_CTRL_Y);
  return 0;
}

void GuiMaster::init_tb(direzi::TextBox& tb, int w, int h) {
  tb.set_font(*_gui_ptr->get_font(1));
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(true);
  tb.set_frame_size(direzi::Coord2D(w, h));
  tb.set_justification(direzi::TextFrame::Justification(1));
  tb.set_font_color(0x3e3e3e);
  tb.set_legend("a mix pane tb :");
  tb.set_box(direzi::Rect(0, 0, w, h));
  tb.set_text("");
}
