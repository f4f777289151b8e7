#include "FbtGuiCtrlSetup.h"

#include "FBTessalyGui.h"

int FbtGuiCtrlSetup::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

void FbtGuiCtrlSetup::setup_pl_07(direzi::PicLayer&) {}

void FbtGuiCtrlSetup::setup_pl_08(direzi::PicLayer&) {}

void FbtGuiCtrlSetup::setup_pl_09(direzi::PicLayer&) {}

void FbtGuiCtrlSetup::setup_pl_10(direzi::PicLayer&) {}

void FbtGuiCtrlSetup::setup_pl_11(direzi::PicLayer&) {}

void FbtGuiCtrlSetup::setup_fd_37(direzi::Fader&) {}

void FbtGuiCtrlSetup::setup_fd_38(direzi::Fader&) {}

void FbtGuiCtrlSetup::setup_kn_54(direzi::Knob&) {}

void FbtGuiCtrlSetup::setup_kn_55(direzi::Knob&) {}

void FbtGuiCtrlSetup::setup_kn_56(direzi::Knob&, bool) {}

void FbtGuiCtrlSetup::setup_kn_57(direzi::Knob&) {}

void FbtGuiCtrlSetup::setup_kn_58(direzi::Knob&) {}

void FbtGuiCtrlSetup::setup_kn_59(direzi::Knob&) {}

void FbtGuiCtrlSetup::setup_kn_60(direzi::Knob&) {}

void FbtGuiCtrlSetup::setup_kn_61(direzi::Knob&) {}

void FbtGuiCtrlSetup::setup_kn_62(direzi::Knob&) {}

void FbtGuiCtrlSetup::setup_pb_197(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_199(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_200(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_201(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_226(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_227(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_228(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_229(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_230(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_231(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_232(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_233(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_234(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_pb_247(direzi::PushButton&) {}

void FbtGuiCtrlSetup::setup_sw_47(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_48(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_49(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_50(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_51(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_52(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_53(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_54(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_55(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_57(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_58(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_59(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_56_6122436(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sw_56_122436(direzi::Switch&) {}

void FbtGuiCtrlSetup::setup_sp_11(direzi::Spin&) {}

void FbtGuiCtrlSetup::setup_ff_66(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_67(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_68(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_69(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_70(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_72(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_73(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_74(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_75(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_76(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_77(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_78(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_79(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_80(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_81(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_82(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_83(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_ff_84(direzi::FlipFlop&) {}

void FbtGuiCtrlSetup::setup_clipping_led(direzi::Diode&) {}

void FbtGuiCtrlSetup::setup_vl_02(direzi::VuMeterLed&) {}

void FbtGuiCtrlSetup::setup_vn_9(direzi::VuMeterNeedle&) {}

void FbtGuiCtrlSetup::setup_vn_10(direzi::VuMeterNeedle&) {}

void FbtGuiCtrlSetup::setup_vn_11(direzi::VuMeterNeedle&) {}

void FbtGuiCtrlSetup::setup_vn_12(direzi::VuMeterNeedle&) {}

void FbtGuiCtrlSetup::setup_vn_13(direzi::VuMeterNeedle&) {}

void FbtGuiCtrlSetup::setup_vn_14(direzi::VuMeterNeedle&) {}

void FbtGuiCtrlSetup::setup_vl_band_sp(direzi::VuMeterLed&, int) {}

void FbtGuiCtrlSetup::setup_vl_band_fp(direzi::VuMeterLed&, int) {}

void FbtGuiCtrlSetup::setup_vn_band(direzi::VuMeterNeedle&, int) {}
