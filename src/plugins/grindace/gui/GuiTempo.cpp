/*
 * Builds the tempo spin and its text box, ties the spin to parameter 0 and shows the manual
 * controls according to what the host reports. init must come before build, which uses the stored
 * GUI pointer unchecked. build ends with check_tempo_ctrl, which can be called again whenever the
 * host's answer may have changed.
 */
#include "GuiTempo.h"

#include "GrindaceGui.h"
#include "GuiConstants.h"
#include "GuiEdit.h"
#include "GuiSetup.h"
#include "direzi/CtrlGroupItem.h"
#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"

int GuiTempo::init(GrindaceGui& gui) {
  _gui = &gui;
  // The listeners are crossed: the spin's gets the text box, and the box's gets the spin.
  _tempo_listener.init(_tb_tempo, gui);
  _tb_tempo_listener.init(_spin_tempo, gui);
  return 0;
}

int GuiTempo::build() {
  rezi::DspInterface& dsp = *_gui->get_dsp();
  const GuiSetup& setup = _gui->use_gui_setup();
  // This also sets the three steps, so the tempo's own values must follow it.
  _gui->use_gui_setup().setup_spin_disto(_spin_tempo);
  _spin_tempo.set_handle_on_top(false);
  // 1 and 5 beats per minute of the 180 the parameter spans.
  _spin_tempo.set_quick_step(1.0 / 180);
  _spin_tempo.set_very_quick_step(1.0 / 36);
  _spin_tempo.set_mouse_step(-1.0 / 224);
  _spin_tempo.set_rel_coord(GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_TEMPO_SPIN));
  const direzi::Rect rect = GuiConstants::get_misc_tb_size(GuiConstants::MISC_TB_TEMPO);
  GuiEdit::dress_tb(setup, _tb_tempo, rect, true, direzi::TextFrame::Justification_CENTER, "1234567", "Tempo :");
  _tb_tempo.set_rel_coord(GuiConstants::get_misc_tb_pos(GuiConstants::MISC_TB_TEMPO));
  _tb_tempo.set_listener(&_tb_tempo_listener);
  if (rezi::HostGuiInterface* host = _gui->get_host()) _tempo_listener.set_host(*host);
  _tempo_listener.set_meta_list(_gui->use_mcl());
  _tempo_listener.associate_param(0, dsp.get_param_ref(0));
  _gui->use_mcl()[0].connect(_spin_tempo, _tempo_listener);
  // Just the box joins the group here; the spin is left to check_tempo_ctrl.
  _gui->use_mid_cgi().push_back(_tb_tempo);
  // The box starts as the hidden state has it: disabled until the spin shows.
  _tb_tempo.disable();
  check_tempo_ctrl();
  return 0;
}

bool GuiTempo::check_host_can_tempo() {
  rezi::DspInterface* dsp = _gui != nullptr ? _gui->get_dsp() : nullptr;
  rezi::HostDspInterface* host = dsp != nullptr ? dsp->get_host() : nullptr;
  // Without a host to ask, the page keeps its own tempo.
  _host_can_tempo = host != nullptr && host->get_property("can_tempo") != 0;
  return _host_can_tempo;
}

void GuiTempo::check_tempo_ctrl() {
  if (_gui == nullptr) return;
  check_host_can_tempo();
  // The previous state goes in and the new one replaces it, so repeated calls carry the current
  // visibility forward.
  _tempo_ctrl_shown =
      rezi::apply_manual_tempo(_gui->use_mid_cgi(), _spin_tempo, _tb_tempo, _host_can_tempo, _tempo_ctrl_shown);
}
