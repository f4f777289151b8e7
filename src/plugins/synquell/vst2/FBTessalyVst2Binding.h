// The instrument bound to the VST 2 adapter. It shares the Audio Unit binding's identity and its
// GUI class (the Audio Unit binding's GUI factory makes it), so both forms show the same editor.
#pragma once

namespace rezi {
class BkgInterface;
class DspInterface;
class GuiInterface;
}  // namespace rezi

struct FBTessalyVst2Binding {
  static void cpu_setup();
  static rezi::DspInterface* create_dsp();
  static rezi::BkgInterface* create_bkg();
  static rezi::GuiInterface* create_gui();
};
