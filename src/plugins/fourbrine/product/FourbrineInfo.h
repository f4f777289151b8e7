#pragma once
// The multi-band effect's identity record, shared by every descriptor of it (the product's and
// the test bundle's). Presets are shared machine-wide and the setup menu offers the AU
// automation compatibility entry.

#include "rezi/PluginInfo.h"

namespace fourbrine {

inline constexpr rezi::PluginInfo::Values INFO = {.company_fcc_id = rezi::PluginInfo::make_fcc("ZoWe"),
                                                  .company_fcc_id_rtas = rezi::PluginInfo::make_fcc("ZoWe"),
                                                  .company_name = "Zolt Werks",
                                                  .rtas_company_name = "Zolt Werks\nZoWe\n",
                                                  .plugin_fcc_id = rezi::PluginInfo::make_fcc("ZFbn"),
                                                  .plugin_path = "Zolt Werks/Fourbrine",
                                                  .plugin_path_suffix_win_vst = " VST2",
                                                  .plugin_path_suffix_win_wa2 = "",
                                                  .plugin_name = "Fourbrine",
                                                  .plugin_type = 0,
                                                  .version_au = 0x10402,
                                                  .version_int = 142,
                                                  .version_float = 1.42f,
                                                  .is_au_automation_old = true,
                                                  .is_preset_shared = true,
                                                  .is_nrpn_erroneous = false};

}  // namespace fourbrine
