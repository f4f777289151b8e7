#pragma once
// The tempo section: the tempo value, the spin while the host gives no tempo, the time-unit
// and frequency-unit switches and the expert switch (which shows the path and block panes).

#include <GuiBand.h>
#include <GuiPart.h>
#include <VuMeterListeners.h>

#include "direzi/FlipFlop.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "rezi/TempoListeners.h"
#include "rezi/TempoTextBoxListener.h"

class FourbrineGui;

class GuiTempo : public GuiSection {
public:
  using TempoCtrlListener = rezi::TempoCtrlListener<FourbrineGui, GuiPart>;
  using TempoTextBoxListener = rezi::TempoTextBoxListener<FourbrineGui, GuiPart>;
  using TempoUnitListener = rezi::TempoUnitListener<FourbrineGui, GuiPart, true>;

  static const int VAL_CTRL_X = 67;
  static const int VAL_CTRL_Y = 46;
  static const int VAL_CTRL_BB_LEFT = -13;
  static const int VAL_CTRL_BB_TOP = -7;
  static const int VAL_CTRL_BB_RIGHT = 3;
  static const int VAL_CTRL_BB_BOT = 8;
  static const int VAL_DISP_X = 7;
  static const int VAL_DISP_Y = 41;
  static const int VAL_DISP_W = 39;
  static const int VAL_DISP_H = 13;
  static const long VAL_COLOR = 0x898A80;
  static const int TIME_UNIT_X = 9;
  static const int TIME_UNIT_Y = 56;
  static const int FREQ_UNIT_X = 9;
  static const int FREQ_UNIT_Y = 70;
  static const int EXPERT_X = 142;
  static const int EXPERT_Y = 76;

  int init(FourbrineGui& gui) override;
  int build() override;
  // Run again at every open.
  void open_section() override;

  // The spin and a typed tempo only while the host gives none ("can_tempo" not above 0).
  void check_tempo_ctrl();
  // The expert panes as the expert switch stands.
  void check_expert_ctrl();

  // For the tests.
  bool is_manual_shown() const { return _manual_flag; }
  direzi::Spin& use_spin() { return _spin; }
  direzi::TextBox& use_val_tb() { return _val_tb; }
  direzi::FlipFlop& use_time_unit_ctrl() { return _time_unit_ff; }
  direzi::FlipFlop& use_freq_unit_ctrl() { return _freq_unit_ff; }
  direzi::FlipFlop& use_expert_ctrl() { return _expert_ff; }

private:
  direzi::Spin _spin;
  TempoCtrlListener _spin_listener;
  direzi::TextBox _val_tb;
  TempoTextBoxListener _tb_listener;
  direzi::FlipFlop _time_unit_ff;
  TempoUnitListener _time_unit_listener;
  direzi::FlipFlop _freq_unit_ff;
  FreqUnitListener _freq_unit_listener;
  direzi::FlipFlop _expert_ff;
  ExpertToggleListener _expert_listener;
  bool _host_tempo_flag = false;
  bool _manual_flag = false;
};
