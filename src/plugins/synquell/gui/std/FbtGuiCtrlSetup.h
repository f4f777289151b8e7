#pragma once
// Looks of the standard edition's controls: one set-up per control design, named after the stem
// its skin pictures carry ("kn_47" dresses a knob with "kn_47", "kn_47_s", "kn_47_spn"...). A
// set-up gives pictures, frame count, mouse constants, hit box, highlight, selection and
// top-layer pictures and, for meters, the window's fast shared timer; it never places a
// control, groups it or binds a listener.
//
// Frame families are read by consecutive index from their first frame. A family whose first
// frame is not in the skin table is logged and its control left without those pictures; frames
// that would fall outside the table are refused the same way. Main thread, while the window
// object builds.

#include <CustomChecker.h>
#include <GuiPart.h>

namespace direzi {
class Diode;
class Fader;
class FlipFlop;
class Knob;
class PicLayer;
class Picture;
class PushButton;
class Spin;
class Switch;
class TimerMultiClient;
class VuMeterLed;
class VuMeterNeedle;
class VuMeterRail;
}  // namespace direzi

namespace rezi {
class GraphRscMixin;
}  // namespace rezi

class FbtGuiCtrlSetup : public GuiPart {
public:
  // Preset slots of setup_pb_131_143: families pb_131 to pb_143.
  static constexpr int NBR_PRESET_SLOTS = 13;
  // Picture order of the LFO waveform switch: picture _k shows position _frame_order[k].
  static const int _frame_order[10];

  // Stores the window object and takes its picture table and fast shared timer. Returns 0.
  int init(FBTessalyGui& gui);
  // The same from a picture table and a timer of any owner (the window object's init passes
  // its own); the window pointer stays as it was.
  int init(rezi::GraphRscMixin& rsc, direzi::TimerMultiClient& fast_timer);

  // True once a set-up met a picture missing from the skin table (each case is logged).
  bool has_error() const { return _error_flag; }
  // The picture of that name, or null (logged) when the table has none.
  const direzi::Picture* find_pic(const char* name_0);
  // Frame k of the family whose first frame is first_0, or null (logged) when the first frame
  // is missing or the frame falls outside the table.
  const direzi::Picture* find_frame(const char* first_0, int k);
  // The window's fast shared timer, or null (logged) before init.
  direzi::TimerMultiClient* use_fast_timer(const char* what_0);

  // Knobs.
  void setup_kn_01f(direzi::Knob& ctrl);
  void setup_kn_37_base(direzi::Knob& ctrl);
  void setup_kn_37(direzi::Knob& ctrl, bool sel_flag);
  void setup_kn_47(direzi::Knob& ctrl);
  void setup_kn_47b(direzi::Knob& ctrl);
  void setup_kn_48(direzi::Knob& ctrl);
  void setup_kn_49(direzi::Knob& ctrl);

  // Faders.
  void setup_fc_01(direzi::Fader& ctrl);
  void setup_fd_32(direzi::Fader& ctrl);
  void setup_fd_33(direzi::Fader& ctrl);
  void setup_fd_34(direzi::Fader& ctrl);

  // Push buttons.
  void setup_pb_103(direzi::PushButton& ctrl);
  void setup_pb_105(direzi::PushButton& ctrl);
  void setup_pb_106(direzi::PushButton& ctrl);
  void setup_pb_108(direzi::PushButton& ctrl);
  void setup_pb_144(direzi::PushButton& ctrl);
  void setup_pb_145(direzi::PushButton& ctrl);
  void setup_pb_146(direzi::PushButton& ctrl);
  void setup_pb_147(direzi::PushButton& ctrl);
  void setup_pb_157(direzi::PushButton& ctrl);
  void setup_pb_158(direzi::PushButton& ctrl);
  // Preset slot n (0..12) gets the frames of family pb_(131 + n); another n is logged and
  // leaves the button without pictures.
  void setup_pb_131_143(direzi::PushButton& ctrl, int n);

  // Picture layers.
  void setup_pl_02(direzi::PicLayer& ctrl);
  void setup_pl_03(direzi::PicLayer& ctrl);
  void setup_pl_04(direzi::PicLayer& ctrl);

  // Switches. setup_sw_06 gives the three checkers their rectangles and hangs them on the
  // pictures of positions 0, 1 and 2; the checkers must live as long as the switch.
  void setup_sw_06(direzi::Switch& ctrl, CustomChecker (&checker_arr)[3]);
  void setup_sw_32(direzi::Switch& ctrl);
  void setup_sw_33(direzi::Switch& ctrl);
  void setup_sw_34(direzi::Switch& ctrl);
  void setup_sw_35_6122436(direzi::Switch& ctrl);
  void setup_sw_35_122436(direzi::Switch& ctrl);
  void setup_sw_36(direzi::Switch& ctrl);
  void setup_sw_37(direzi::Switch& ctrl);
  void setup_sw_38(direzi::Switch& ctrl);
  void setup_sw_39(direzi::Switch& ctrl);
  void setup_sw_40(direzi::Switch& ctrl);
  void setup_sw_41(direzi::Switch& ctrl);
  void setup_sw_42(direzi::Switch& ctrl);

  // Flip-flops and the clipping diode.
  void setup_ff_04(direzi::FlipFlop& ctrl);
  void setup_ff_04_inv(direzi::FlipFlop& ctrl);
  void setup_ff_18(direzi::FlipFlop& ctrl);
  void setup_ff_47(direzi::FlipFlop& ctrl);
  void setup_ff_48(direzi::FlipFlop& ctrl);
  void setup_clipping_led(direzi::Diode& ctrl);

  // Spin.
  void setup_sp_07(direzi::Spin& ctrl);

  // Meters: built-in timer off, client of the window's fast shared timer.
  void setup_vl_01(direzi::VuMeterLed& ctrl);
  void setup_vr_06(direzi::VuMeterRail& ctrl);
  void setup_vr_07(direzi::VuMeterRail& ctrl);
  void setup_vn_07(direzi::VuMeterNeedle& ctrl);
  void setup_vn_08(direzi::VuMeterNeedle& ctrl);

private:
  void report_error(const char* what_0, const char* why_0);
  rezi::GraphRscMixin* use_rsc();

  rezi::GraphRscMixin* _rsc_ptr = nullptr;
  direzi::TimerMultiClient* _fast_timer_ptr = nullptr;
  bool _error_flag = false;
};
