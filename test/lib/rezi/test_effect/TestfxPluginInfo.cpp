#include "rezi/PluginInfo.h"

// The test effect's identity.
rezi::PluginInfo::PluginInfo()
    : _company_fcc_id(make_fcc("ZoWe")),
      _company_fcc_id_rtas(make_fcc("ZoWe")),
      _company_name("Zolt Werks"),
      _rtas_company_name("Zolt Werks\nZoWe\n"),
      _plugin_fcc_id(make_fcc("ZTfx")),
      _plugin_path("Zolt Werks/Testfx"),
      _plugin_path_suffix_win_vst(" VST"),
      _plugin_name("Testfx"),
      _plugin_type(0),
      _version_au(0x10001),
      _version_int(101),
      _version_float(1.01f),
      _is_au_automation_old(true),
      _is_preset_shared(false),
      _is_nrpn_erroneous(false) {}
