#include "rezi/PluginInfo.h"

// The test product's identity.
rezi::PluginInfo::PluginInfo()
    : _company_fcc_id(make_fcc("ZoWe")),
      _company_fcc_id_rtas(make_fcc("ZoWe")),
      _company_name("Zolt Werks"),
      _rtas_company_name("Zolt Werks\nZoWe\n"),
      _plugin_fcc_id(make_fcc("ZTst")),
      _plugin_path("Zolt Werks/Testtone"),
      _plugin_path_suffix_win_vst(" VST2"),
      _plugin_name("Testtone"),
      _plugin_type(1),
      _version_au(0x10203),
      _version_int(123),
      _version_float(1.23f),
      _is_au_automation_old(true),
      _is_preset_shared(false),
      _is_nrpn_erroneous(false) {}
