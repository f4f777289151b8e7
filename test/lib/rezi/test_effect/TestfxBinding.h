// The test effect's binding, read by both format entries: its classes, its CPU set-up and its
// view factory.
#pragma once

#include "rezi/BkgInterface.h"
#include "TestfxDsp.h"
#include "TestfxGui.h"

struct TestfxBinding {
  static constexpr const char* VIEW_FACTORY_CLASS = "CocoaViewFactory_Testfx_1_0_1";
  static constexpr const char* VIEW_DESCRIPTION = "Testfx View";
  static void cpu_setup() {}
  static rezi::DspInterface* create_dsp() { return new TestfxDsp; }
  static rezi::BkgInterface* create_bkg() { return new rezi::BkgContainer; }
  static rezi::GuiInterface* create_gui() { return new TestfxGui; }
};
