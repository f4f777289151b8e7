#pragma once
// The tap delay editor's own control behaviour: the Flags parameter and its three switches
// (two delay lines, sustained loop, times in beats), the tempo spin and box, and the notched
// time faders of the taps and delay lines. GUI thread only.

#include <cstdint>

#include "direzi/DefaultEventListener.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/TempoTextBoxListener.h"
#include "rezi/TimeNotch.h"
#include "tapfellows/gui/GuiPart.h"
#include "tapfellows/gui/NumericParamMgr.h"

// The listener of the Flags parameter (index 0): reads and writes its bits. Each write adds a
// new small fraction below 0.25 so that the host sees a change even when the bits stay.
class FlagListener : public rezi::ListenerBase, public GuiPart {
public:
  enum { BIT_FLUSH_1 = 2, BIT_FLUSH_OTHER = 3, BIT_SUST_LOOP = 4, BIT_DUAL = 5, BIT_BEAT = 6 };

  int get_flag(int bit) const;
  int get_nbr_delays() const { return get_flag(BIT_DUAL) != 0 ? 2 : 1; }
  void set_flag(int bit, bool on, int priority);
  void flush_delay_line(int line) { set_flag(line == 1 ? BIT_FLUSH_1 : BIT_FLUSH_OTHER, true, 200); }
  void set_nbr_delays(int n) { set_flag(BIT_DUAL, n == 2, 200); }
  void set_sustained_loop(bool on) { set_flag(BIT_SUST_LOOP, on, 200); }
  void set_time_unit_beat(bool on);

  double change_num_val_user(double val, int) override { return val; }
  double change_num_val_auto(double val, int priority) override;

private:
  int get_bits() const;

  std::int64_t _gen_state = 1;
};

// The three Flags switches; "on" is 0.5 and above.
class Delay2Listener : public direzi::DefaultEventListener {
public:
  void init(OrbitladsGui& gui) { _gui_ptr = &gui; }
  double change_num_val_user(double val, int priority) override;
  double change_num_val(double val, int priority) override;

private:
  OrbitladsGui* _gui_ptr = nullptr;
};
class SustLoopListener : public direzi::DefaultEventListener {
public:
  void init(OrbitladsGui& gui) { _gui_ptr = &gui; }
  double change_num_val_user(double val, int priority) override;

private:
  OrbitladsGui* _gui_ptr = nullptr;
};
class MsBpmListener : public direzi::DefaultEventListener {
public:
  void init(OrbitladsGui& gui) { _gui_ptr = &gui; }
  double change_num_val_user(double val, int priority) override;

private:
  OrbitladsGui* _gui_ptr = nullptr;
};

// The tempo spin's listener: every change prints the tempo into the box and refreshes the time
// displays.
class TempoSpinListener : public rezi::ListenerBase, public GuiPart {
public:
  void init(direzi::TextBox& tb, OrbitladsGui& gui) {
    _tb_ptr = &tb;
    set_gui(gui);
  }
  double change_num_val(double val, int priority) override;

private:
  direzi::TextBox* _tb_ptr = nullptr;
};

// The tempo box's listener: a finished entry sets the tempo, or shows the current one again.
using TempoTextBoxListener = rezi::TempoTextBoxListener<OrbitladsGui, GuiPart>;

// The time faders: notches at musical values while the times are in beats.
class TapTimeListener : public NumValListenerInterface {
public:
  static const double _basic_notch_list[19];

  TapTimeListener();
  TapTimeListener(const TapTimeListener&) = delete;
  TapTimeListener& operator=(const TapTimeListener&) = delete;
  void change_time_unit(const rezi::TimeUnit& unit);
  const std::vector<double>& use_notches() const { return _notch.use_positions(); }

private:
  rezi::TimeNotchHelper _notch;
};

class DelayTimeListener : public NumValListenerRc {
public:
  static const double _basic_notch_list[20];

  DelayTimeListener() : _notch(_basic_notch_list, 20, nullptr) {}
  DelayTimeListener(const DelayTimeListener&) = delete;
  DelayTimeListener& operator=(const DelayTimeListener&) = delete;
  void change_time_unit(const rezi::TimeUnit& unit);
  const std::vector<double>& use_notches() const { return _notch.use_positions(); }

private:
  rezi::TimeNotchHelper _notch;
};
