/*
 * Runs the tempo value, its spin, the two unit switches and the expert switch. init links the
 * listeners to the window, then the build sets looks, connects controls to listeners and, once
 * they are in their groups, brings them up to date. Whether the tempo can be set by hand depends
 * on the host and is checked in the build and again at every open; the expert pane is matched to
 * its switch at every open.
 */
#include <GuiTempo.h>

#include <FourbrineGui.h>
#include <GuiConstants.h>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MetaControl.h"

int GuiTempo::init(FourbrineGui& gui) {
  set_gui(gui);
  // The two tempo listeners are linked crosswise: the spin's gets the text box, the text box's
  // gets the spin.
  _spin_listener.init(_val_tb, gui);
  _tb_listener.init(_spin, gui);
  _time_unit_listener.init(gui);
  _freq_unit_listener.init(gui);
  _expert_listener.init(gui);
  return 0;
}

void GuiTempo::build_spin_and_tb() {
  FourbrineGui& gui = *use_gui();
  _spin.set_button_up_pic_up(gui.get_pic(SPIN_PIC_ARR_0[0]));
  _spin.set_button_up_pic_down(gui.get_pic(SPIN_PIC_ARR_0[1]));
  _spin.set_button_center_pic_up(gui.get_pic(SPIN_PIC_ARR_0[2]));
  _spin.set_button_center_pic_down(gui.get_pic(SPIN_PIC_ARR_0[3]));
  _spin.set_button_down_pic_up(gui.get_pic(SPIN_PIC_ARR_0[4]));
  _spin.set_button_down_pic_down(gui.get_pic(SPIN_PIC_ARR_0[5]));
  _spin.set_handle_on_top(false);
  _spin.set_quick_step(1.0 / 180);
  // Five times the quick step: 1 / 36 against 1 / 180 of the range.
  _spin.set_very_quick_step(1.0 / 36);
  _spin.set_box(direzi::Rect(VAL_CTRL_BB_LEFT, VAL_CTRL_BB_TOP, VAL_CTRL_BB_RIGHT, VAL_CTRL_BB_BOT));
  _spin.set_rel_coord(direzi::Coord2D(VAL_CTRL_X, VAL_CTRL_Y));

  if (const direzi::FontInterface* font = gui.get_font(GuiConstants::DEFAULT_FONT)) _val_tb.set_font(*font);
  _val_tb.set_text_hot_point(direzi::Coord2D(0, 0));
  _val_tb.set_editable_flag(true);
  _val_tb.set_frame_size(direzi::Coord2D(VAL_DISP_W, VAL_DISP_H));
  _val_tb.set_justification(direzi::TextFrame::Justification_RIGHT);
  _val_tb.set_font_color(VAL_COLOR);
  _val_tb.set_text("1234567");
  _val_tb.set_legend("Tempo :");
  _val_tb.set_box(direzi::Rect(VAL_DISP_BB_LEFT, VAL_DISP_BB_TOP, VAL_DISP_BB_RIGHT, VAL_DISP_BB_BOT));
  _val_tb.set_rel_coord(direzi::Coord2D(VAL_DISP_X, VAL_DISP_Y));
}

void GuiTempo::connect_ctrls() {
  FourbrineGui& gui = *use_gui();
  _val_tb.set_listener(&_tb_listener);
  _time_unit_ff.set_listener(&_time_unit_listener);
  _time_unit_listener.set_ctrl(_time_unit_ff);
  _freq_unit_ff.set_listener(&_freq_unit_listener);
  _freq_unit_listener.set_ci(_freq_unit_ff);
  _expert_ff.set_listener(&_expert_listener);
  _expert_listener.set_ci(_expert_ff);

  // The window must already have its host and its DSP here, as both are dereferenced.
  _spin_listener.set_host(*gui.get_host());
  _spin_listener.set_meta_list(gui.use_mcl());
  _spin_listener.associate_param(0, gui.get_dsp()->get_param_ref(0));
  // Index 0 is the tempo in the DSP and in the control list alike; the two must agree, or the spin
  // would be bound to a different parameter than its listener.
  gui.use_mcl()[0].connect(_spin, _spin_listener);
}

void GuiTempo::update_ctrls() {
  check_tempo_ctrl();
  _time_unit_listener.update_value();
  _freq_unit_listener.update_value();
}

void GuiTempo::open_section() {
  check_tempo_ctrl();
  check_expert_ctrl();
}

void GuiTempo::check_tempo_ctrl() {
  FourbrineGui* gui = use_gui();
  if (gui == nullptr || gui->get_dsp() == nullptr) return;
  const rezi::HostDspInterface* host = gui->get_dsp()->get_host();
  // A missing host object counts as giving no tempo, as does a property of 0 or below.
  _host_tempo_flag = host != nullptr && host->get_property("can_tempo") > 0;
  // The previous state goes in and the new one replaces it, so the flag must be changed nowhere
  // else. The build itself does not push the spin; this call gets the group and the spin together.
  _manual_flag = rezi::apply_manual_tempo(*gui->use_tempo_cgi(), _spin, _val_tb, _host_tempo_flag, _manual_flag);
}

void GuiTempo::check_expert_ctrl() {
  // Strictly above one half: a switch at exactly 0.5 leaves the expert panes hidden.
  if (FourbrineGui* gui = use_gui()) gui->notify_show_expert_pane(_expert_ff.get_val() > 0.5);
}
