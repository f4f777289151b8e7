/*
 * Makes the product's objects on request: each call returns a new one as a raw pointer, with the
 * DSP's gating set before it leaves.
 */
#include "test_product/vst2/TesttoneVst2Binding.h"

#include "rezi/NormalizedParamInterface.h"
#include "test_product/TesttoneBkg.h"
#include "test_product/TesttoneDsp.h"
#include "test_product/TesttoneGui.h"

rezi::DspInterface* TesttoneVst2Binding::create_dsp() {
  auto* dsp = new TesttoneDsp;
  dsp->set_gated(true);
  return dsp;
}

rezi::BkgInterface* TesttoneVst2Binding::create_bkg() { return new TesttoneBkg; }

rezi::GuiInterface* TesttoneVst2Binding::create_gui() { return new TesttoneGui; }
