// Inside class FourbrineGui (no include guard), in a public part: what the first edition adds
// to the window object, its skin's tables and its widget looks (FourbrineGuiLayout.cpp,
// FourbrineGuiSkin.cpp). Another edition gives its own file of this name.
  // The skin's tables, in load order.
  static const rezi::GraphRscMixinPicRef _pic_ref_arr[GuiConstants::NBR_PIC];
  static const char* const _font_ref_arr_0[GuiConstants::NBR_FONTS];
  // True when the first picture of every family the looks take frames from is loaded (init
  // refuses a skin without one, so no look reads a frame from a missing name).
  bool has_look_families() const;

  // Widget looks: pictures, frames, mouse feel, hit box and highlight layers.
  void setup_kn_41(direzi::Knob& ctrl);
  void setup_kn_42(direzi::Knob& ctrl, bool sel_flag);
  void setup_kn_43(direzi::Knob& ctrl);
  void setup_kn_44(direzi::Knob& ctrl);
  void setup_kn_45(direzi::Knob& ctrl);
  void setup_kn_46(direzi::Knob& ctrl);
  void setup_fd_30(direzi::Fader& ctrl);
  void setup_fd_31(direzi::Fader& ctrl);
  void setup_sw_20(direzi::Switch& ctrl, CustomChecker (&checker_arr)[2]);
  void setup_sw_21(direzi::Switch& ctrl, CustomChecker (&checker_arr)[2]);
  void setup_sw_22(direzi::Switch& ctrl);
  void setup_sw_23(direzi::Switch& ctrl);
  void setup_sw_24(direzi::Switch& ctrl);
  void setup_sw_25(direzi::Switch& ctrl);
  void setup_sw_28(direzi::Switch& ctrl);
  void setup_sw_29(direzi::Switch& ctrl);
  void setup_sw_30(direzi::Switch& ctrl);
  void setup_sw_31_6122436(direzi::Switch& ctrl);
  void setup_sw_31_122436(direzi::Switch& ctrl);
  void setup_sw_46(direzi::Switch& ctrl);
  void setup_pb_113(direzi::PushButton& ctrl);
  void setup_pb_114(direzi::PushButton& ctrl);
  void setup_pb_115(direzi::PushButton& ctrl);
  void setup_pb_116(direzi::PushButton& ctrl);
  void setup_pb_117(direzi::PushButton& ctrl);
  void setup_pb_118(direzi::PushButton& ctrl);
  void setup_pb_119(direzi::PushButton& ctrl);
  void setup_pb_120(direzi::PushButton& ctrl);
  void setup_pb_122(direzi::PushButton& ctrl);
  void setup_pb_123(direzi::PushButton& ctrl);
  void setup_pb_124(direzi::PushButton& ctrl);
  void setup_pb_125(direzi::PushButton& ctrl);
  void setup_pb_126(direzi::PushButton& ctrl);
  void setup_ff_35(direzi::FlipFlop& ctrl);
  void setup_ff_39(direzi::FlipFlop& ctrl);
  void setup_ff_40(direzi::FlipFlop& ctrl);
  void setup_ff_41(direzi::FlipFlop& ctrl);
  void setup_ff_42(direzi::FlipFlop& ctrl);
  void setup_ff_43(direzi::FlipFlop& ctrl);
  void setup_ff_44(direzi::FlipFlop& ctrl, bool time_flag);
  void setup_ff_45(direzi::FlipFlop& ctrl);
  void setup_lb_base(direzi::LedButton& ctrl, long off_index, long on_index);
  void setup_lb(direzi::LedButton& ctrl, int nbr);
  void setup_clipping_led(direzi::Diode& ctrl);
  void setup_activity_led(direzi::Diode& ctrl) { setup_clipping_led(ctrl); }
  void setup_vr_04(direzi::VuMeterRail& ctrl);
  void setup_vr_05(direzi::VuMeterRail& ctrl);
  void setup_vr_09(direzi::VuMeterRail& ctrl);

