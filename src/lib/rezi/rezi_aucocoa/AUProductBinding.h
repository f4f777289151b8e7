// What a product gives the Audio Unit adapter: its DSP, background and GUI classes, a hook run
// once during construction, and its Cocoa view-factory class. Defined by the product, once per
// bundle.
#pragma once

#include "platform/cocoa/ObjcRuntime.h"

namespace rezi {

class BkgInterface;
class DspInterface;
class GuiInterface;

DspInterface* au_create_dsp();
BkgInterface* au_create_bkg();
GuiInterface* au_create_gui();
void au_extra_init_plugin();
// The product's view-factory class ("CocoaViewFactory_" + name + "_" + version numbers).
Class au_view_factory_class();

}  // namespace rezi
