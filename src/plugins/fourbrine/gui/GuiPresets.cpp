/*
 * Sets up the preset memories and their controls around the framework's preset manager. The
 * factory bank comes in by one of two ways: take_factory_bank reads it before the window is built,
 * or init reads it itself when that has not happened. init must run before the controls get their
 * looks and places, since it sizes the button array. The bank's result is kept in _init_ret, apart
 * from what init answers.
 */
#include <GuiPresets.h>

#include <FourbrineGui.h>
#include <GuiConstants.h>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "rezi/HostGuiInterface.h"
#include "zolt/zdbg/Log.h"

#include <string>
#include <vector>

int GuiPresets::take_factory_bank(rezi::DspInterface& dsp, rezi::HostGuiInterface& host) {
  // Set before the read and whatever its result, so after a failed read init does not try the bank
  // a second time.
  _bank_taken_flag = true;
  _init_ret = _preset_mgr.take_bank_rsc(dsp, host, FACTORY_BANK);
  if (_init_ret != 0) log_unread_bank(_init_ret);
  return _init_ret;
}

void GuiPresets::log_unread_bank(int ret) {
  ZOLT_LOG_ERROR("GuiPresets::init: the factory bank could not be read (%1%); the memories keep the current program",
                 ret);
}

int GuiPresets::init(FourbrineGui& gui) {
  set_gui(gui);
  const int n = _preset_mgr.get_nbr_presets();
  // The two extra buttons are the bank buttons, at n and n + 1: with 8 presets, 0 to 7 are
  // memories, 8 and 9 the bank buttons. The array gets its full size first because the addresses
  // of its elements are collected next.
  _button_arr.resize(std::uint64_t(n + 2));
  std::vector<direzi::ControlInterface*> num_arr(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) num_arr[std::size_t(i)] = &_button_arr[std::uint64_t(i)];
  _preset_mgr.set_nbr_decimal_digits_for_trans_time(TIME_DECIMALS);
  if constexpr (TIME_DIGITS_W > 0) _preset_mgr.set_digits_width_for_trans_time(TIME_DIGITS_W, false);
  // One call for all the cases below, so they differ only in the bank name; null means no bank is
  // read.
  auto init_mgr = [&](const char* bank_rsc_name_0) {
    return _preset_mgr.init(gui, &_prog_st_ld, num_arr.data(), _store_ctrl, _button_arr[std::uint64_t(n)],
                            _button_arr[std::uint64_t(n + 1)], _time_ctrl, _time_tb, _name_tb, _menu_pb, bank_rsc_name_0);
  };
  if (_bank_taken_flag) {
    // The memories keep the bank taken at the default state; the host's program list is not
    // touched again (it may hold a restored bank by now).
    init_mgr(nullptr);
  } else {
    _init_ret = init_mgr(FACTORY_BANK);
    // _init_ret keeps this first failure; the result of the second set-up is not stored, so
    // get_init_result still tells that the bank was not read.
    if (_init_ret != 0) {
      log_unread_bank(_init_ret);
      // The manager stops at the bank, before the name box and the menu: set up again without
      // a bank, so the whole section works on the current program.
      _preset_mgr.restore();
      init_mgr(nullptr);
    }
  }
  if (rezi::HostGuiInterface* host = gui.get_host()) {
    const std::string dir = host->get_plugin_dir();
    // With no host or an empty directory the manager's bank directory is left as it was.
    if (!dir.empty()) _preset_mgr.set_bank_dir(dir.c_str());
  }
  // Answers 0 even after an unread bank, as the section still works on the current program.
  return 0;
}

void GuiPresets::place_and_push(const direzi::Coord2D& time_ctrl_at, const direzi::Coord2D& time_tb_at,
                                const direzi::Coord2D& name_tb_at, const direzi::Coord2D& menu_at) {
  _time_ctrl.set_rel_coord(time_ctrl_at);
  init_tb_time(_time_tb);
  _time_tb.set_rel_coord(time_tb_at);
  init_tb_preset_name(_name_tb);
  _name_tb.set_rel_coord(name_tb_at);
  _menu_pb.set_rel_coord(menu_at);
  direzi::CtrlGroupItem& cgi = *use_gui()->use_preset_cgi();
  const int n = _preset_mgr.get_nbr_presets();
  // Runs to n + 2 so that the two bank buttons behind the memories go into the group as well.
  for (int i = 0; i < n + 2; ++i) cgi.push_back(_button_arr[std::uint64_t(i)]);
  cgi.push_back(_store_ctrl);
  cgi.push_back(_time_ctrl);
  cgi.push_back(_time_tb);
  cgi.push_back(_name_tb);
  cgi.push_back(_menu_pb);
}

void GuiPresets::init_tb_time(direzi::TextBox& tb) {
  // Without the font the box keeps the one it has; the other settings still apply.
  if (const direzi::FontInterface* font = use_gui()->get_font(GuiConstants::BAR_LCD_FONT)) tb.set_font(*font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_frame_size(direzi::Coord2D(38, 17));
  tb.set_box(direzi::Rect(0, 0, 38, 17));
  tb.set_justification(direzi::TextFrame::Justification_RIGHT);
  tb.set_font_color(TIME_COLOR);
  tb.set_editable_flag(true);
  tb.set_legend("Preset Fade Time :");
}

void GuiPresets::init_tb_preset_name(direzi::TextBox& tb) {
  if (const direzi::FontInterface* font = use_gui()->get_font(NAME_FONT)) tb.set_font(*font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_frame_size(direzi::Coord2D(NAME_TB_W, 13));
  tb.set_box(direzi::Rect(0, 0, NAME_TB_W, 13));
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_font_color(NAME_COLOR);
  tb.set_editable_flag(true);
  tb.set_legend("Preset Name :");
}
