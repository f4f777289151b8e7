// The test product bound to the Audio Unit adapter. Its DSP is gated: notes sound, silence
// between them.
#include "test_product/TesttoneBkg.h"
#include "test_product/TesttoneDsp.h"
#include "test_product/TesttoneGui.h"
#include "rezi/rezi_aucocoa/AUProductBinding.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"

namespace rezi {

DspInterface* au_create_dsp() {
  auto* dsp = new TesttoneDsp;
  dsp->set_gated(true);
  return dsp;
}

BkgInterface* au_create_bkg() { return new TesttoneBkg; }

GuiInterface* au_create_gui() { return new TesttoneGui; }

void au_extra_init_plugin() {}

Class au_view_factory_class() {
  static const Class cls = make_view_factory_class("CocoaViewFactory_Testtone_1_2_3", "Testtone View");
  return cls;
}

}  // namespace rezi
