#pragma once
// Looks of the window's controls: one set-up per control design, named after the stem its
// skin pictures carry ("kn_54" dresses a knob with "kn_54_0".."kn_54_7", "kn_54_p"...). A
// set-up gives pictures, frame count, hit box, mouse constants, overlays and, for meters, the
// shared refresh timer; it never places a control, groups it or binds a listener.

#include <GuiPart.h>

namespace direzi {
class Picture;
class Diode;
class Fader;
class FlipFlop;
class Knob;
class PicLayer;
class PushButton;
class Spin;
class Switch;
class VuMeterLed;
class VuMeterNeedle;
}  // namespace direzi

class FbtGuiCtrlSetup : public GuiPart {
public:
  int init(FBTessalyGui& gui);
  // True once a set-up asked for a picture outside the skin table or a band outside 0..3; the
  // window's build then fails.
  bool has_error() const { return _error_flag; }
  // Pictures by name, and frame k of the series starting at a name; a lookup outside the table
  // is logged and marks the error.
  const direzi::Picture& use_pic(const char* name_0);
  const direzi::Picture& use_frame(const char* first_0, int k);
  void report_error(const char* what_0, const char* why_0);

  void setup_pl_07(direzi::PicLayer& ctrl);
  void setup_pl_08(direzi::PicLayer& ctrl);
  void setup_pl_09(direzi::PicLayer& ctrl);
  void setup_pl_10(direzi::PicLayer& ctrl);
  void setup_pl_11(direzi::PicLayer& ctrl);
  void setup_fd_37(direzi::Fader& ctrl);
  void setup_fd_38(direzi::Fader& ctrl);
  void setup_kn_54(direzi::Knob& ctrl);
  void setup_kn_55(direzi::Knob& ctrl);
  void setup_kn_56(direzi::Knob& ctrl, bool sel_flag);
  void setup_kn_57(direzi::Knob& ctrl);
  void setup_kn_58(direzi::Knob& ctrl);
  void setup_kn_59(direzi::Knob& ctrl);
  void setup_kn_60(direzi::Knob& ctrl);
  void setup_kn_61(direzi::Knob& ctrl);
  void setup_kn_62(direzi::Knob& ctrl);
  void setup_pb_197(direzi::PushButton& ctrl);
  void setup_pb_199(direzi::PushButton& ctrl);
  void setup_pb_200(direzi::PushButton& ctrl);
  void setup_pb_201(direzi::PushButton& ctrl);
  void setup_pb_226(direzi::PushButton& ctrl);
  void setup_pb_227(direzi::PushButton& ctrl);
  void setup_pb_228(direzi::PushButton& ctrl);
  // The morph box's program keys: key is the button's place among the white keys (0 to 6) or
  // the black keys (0 to 4); each shows its own number.
  void setup_pb_229(direzi::PushButton& ctrl, int key);
  void setup_pb_230(direzi::PushButton& ctrl, int key);
  void setup_pb_231(direzi::PushButton& ctrl);
  void setup_pb_232(direzi::PushButton& ctrl);
  void setup_pb_233(direzi::PushButton& ctrl);
  void setup_pb_234(direzi::PushButton& ctrl);
  void setup_pb_247(direzi::PushButton& ctrl);
  void setup_sw_47(direzi::Switch& ctrl);
  void setup_sw_48(direzi::Switch& ctrl);
  void setup_sw_49(direzi::Switch& ctrl);
  void setup_sw_50(direzi::Switch& ctrl);
  void setup_sw_51(direzi::Switch& ctrl);
  void setup_sw_52(direzi::Switch& ctrl);
  void setup_sw_53(direzi::Switch& ctrl);
  void setup_sw_54(direzi::Switch& ctrl);
  void setup_sw_55(direzi::Switch& ctrl);
  void setup_sw_57(direzi::Switch& ctrl);
  void setup_sw_58(direzi::Switch& ctrl);
  void setup_sw_59(direzi::Switch& ctrl);
  void setup_sw_56_6122436(direzi::Switch& ctrl);
  void setup_sw_56_122436(direzi::Switch& ctrl);
  void setup_sp_11(direzi::Spin& ctrl);
  void setup_ff_66(direzi::FlipFlop& ctrl);
  void setup_ff_67(direzi::FlipFlop& ctrl);
  void setup_ff_68(direzi::FlipFlop& ctrl);
  void setup_ff_69(direzi::FlipFlop& ctrl);
  void setup_ff_70(direzi::FlipFlop& ctrl);
  void setup_ff_72(direzi::FlipFlop& ctrl);
  void setup_ff_73(direzi::FlipFlop& ctrl);
  void setup_ff_74(direzi::FlipFlop& ctrl);
  void setup_ff_75(direzi::FlipFlop& ctrl);
  void setup_ff_76(direzi::FlipFlop& ctrl);
  void setup_ff_77(direzi::FlipFlop& ctrl);
  void setup_ff_78(direzi::FlipFlop& ctrl);
  void setup_ff_79(direzi::FlipFlop& ctrl);
  void setup_ff_80(direzi::FlipFlop& ctrl);
  void setup_ff_81(direzi::FlipFlop& ctrl);
  void setup_ff_82(direzi::FlipFlop& ctrl);
  void setup_ff_83(direzi::FlipFlop& ctrl);
  void setup_ff_84(direzi::FlipFlop& ctrl);
  void setup_clipping_led(direzi::Diode& ctrl);
  void setup_vl_02(direzi::VuMeterLed& ctrl);
  void setup_vn_09(direzi::VuMeterNeedle& ctrl);
  void setup_vn_10(direzi::VuMeterNeedle& ctrl);
  void setup_vn_11(direzi::VuMeterNeedle& ctrl);
  void setup_vn_12(direzi::VuMeterNeedle& ctrl);
  void setup_vn_13(direzi::VuMeterNeedle& ctrl);
  void setup_vn_14(direzi::VuMeterNeedle& ctrl);
  void setup_vl_band_sp(direzi::VuMeterLed& ctrl, int band);
  void setup_vl_band_fp(direzi::VuMeterLed& ctrl, int band);
  // Bands outside 0..3 leave the needle untouched.
  void setup_vn_band(direzi::VuMeterNeedle& ctrl, int band);

private:
  bool _error_flag = false;
};
