// Inside class FourbrineGui (no include guard), in a public part: what the second edition adds
// to the window object, its skin's tables and its widget looks (FourbrineGuiLayout.cpp,
// FourbrineGuiSkin.cpp of this folder).
  // The skin's tables, in load order.
  static const rezi::GraphRscMixinPicRef _pic_ref_arr[GuiConstants::NBR_PIC];
  static const char* const _font_ref_arr_0[GuiConstants::NBR_FONTS];
  // True when the first picture of every family the looks take frames from is loaded (init
  // refuses a skin without one, so no look reads a frame from a missing name).
  bool has_look_families() const;

  // Widget looks: pictures, frames, mouse feel, hit box and highlight layers.
  void setup_vr_08(direzi::VuMeterRail& ctrl);
  void setup_vr_02(direzi::VuMeterRail& ctrl);
  void setup_fd_28(direzi::Fader& ctrl);
  void setup_fd_29(direzi::Fader& ctrl);
  void setup_kn_08(direzi::Knob& ctrl);
  void setup_kn_39(direzi::Knob& ctrl);
  void setup_kn_37_base(direzi::Knob& ctrl);
  void setup_kn_37(direzi::Knob& ctrl);
  void setup_kn_38(direzi::Knob& ctrl);
  void setup_lb_base(direzi::LedButton& ctrl, long off_index, long on_index);
  void setup_lb(direzi::LedButton& ctrl, int nbr);
  void setup_pb_103(direzi::PushButton& ctrl);
  void setup_pb_105(direzi::PushButton& ctrl);
  void setup_pb_106(direzi::PushButton& ctrl);
  void setup_sw_10(direzi::Switch& ctrl);
  void setup_sw_11(direzi::Switch& ctrl);
  void setup_sw_12(direzi::Switch& ctrl);
  void setup_sw_13_6122436(direzi::Switch& ctrl);
  void setup_sw_13_122436(direzi::Switch& ctrl);
  void setup_sw_14(direzi::Switch& ctrl);
  void setup_sw_15(direzi::Switch& ctrl);
  void setup_sw_16(direzi::Switch& ctrl);
  void setup_sw_17(direzi::Switch& ctrl);
  void setup_sw_19(direzi::Switch& ctrl);
  void setup_sw_45(direzi::Switch& ctrl);
  void setup_ff_04(direzi::FlipFlop& ctrl);
  void setup_ff_04_inv(direzi::FlipFlop& ctrl);
  void setup_ff_18(direzi::FlipFlop& ctrl);
  void setup_clipping_led(direzi::Diode& ctrl);
  void setup_activity_led(direzi::Diode& ctrl);
