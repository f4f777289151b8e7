// The test product bound to the VST 2 adapter. Its DSP is gated: notes sound, silence between
// them.
#pragma once

namespace rezi {
class BkgInterface;
class DspInterface;
class GuiInterface;
}  // namespace rezi

struct TesttoneVst2Binding {
  static void cpu_setup() {}
  static rezi::DspInterface* create_dsp();
  static rezi::BkgInterface* create_bkg();
  static rezi::GuiInterface* create_gui();
};
