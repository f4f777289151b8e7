// The instrument bound to the Audio Unit adapter.
#include <FBTessalyGui.h>
#include "rezi/PluginInfo.h"
#include "rezi/rezi_aucocoa/AUProductBinding.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"
#include "synquell/CpuOpt.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"

// The three version fields all say 1.3.2 and must change together: 0x10302 holds one part per
// byte, 132 the plain digits and 1.32f the same as a float.
rezi::PluginInfo::PluginInfo()
    : _company_fcc_id(make_fcc("ZoWe")),
      _company_fcc_id_rtas(make_fcc("ZoWe")),
      _company_name("Zolt Werks"),
      _rtas_company_name("Zolt Werks\nZoWe\n"),
      _plugin_fcc_id(make_fcc("ZFBT")),
      _plugin_path("Zolt Werks/Synquell"),
      _plugin_path_suffix_win_vst(" VST2"),
      _plugin_name("Synquell"),
      _plugin_type(1),
      _version_au(0x10302),
      _version_int(132),
      _version_float(1.32f),
      _is_au_automation_old(true),
      _is_preset_shared(true),
      _is_nrpn_erroneous(false) {}

namespace rezi {

// This and the two functions below return a new object on each call and keep no pointer to it, so
// it belongs to the caller.
DspInterface* au_create_dsp() { return new FBTessalyDsp; }

BkgInterface* au_create_bkg() { return new FBTessalyBkg; }

GuiInterface* au_create_gui() { return new FBTessalyGui; }

void au_extra_init_plugin() { CpuOpt::setup(); }

// Objective-C class names are shared by the whole process, so the class is made once, on the first
// call. SynquellAUEntry.cpp uses the same class name; change both together.
Class au_view_factory_class() {
  static const Class cls = make_view_factory_class("CocoaViewFactory_Synquell_1_3_2", "Synquell View");
  return cls;
}

}  // namespace rezi
