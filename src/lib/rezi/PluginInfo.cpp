#include "rezi/PluginInfo.h"

#include "rezi/ProductDescriptor.h"

namespace rezi {

PluginInfo::PluginInfo(const Values& v)
    : _company_fcc_id(v.company_fcc_id),
      _company_fcc_id_rtas(v.company_fcc_id_rtas),
      _company_name(v.company_name),
      _rtas_company_name(v.rtas_company_name),
      _plugin_fcc_id(v.plugin_fcc_id),
      _plugin_path(v.plugin_path),
      _plugin_path_suffix_win_vst(v.plugin_path_suffix_win_vst),
      _plugin_path_suffix_win_wa2(v.plugin_path_suffix_win_wa2),
      _plugin_name(v.plugin_name),
      _plugin_type(v.plugin_type),
      _version_au(v.version_au),
      _version_int(v.version_int),
      _version_float(v.version_float),
      _is_au_automation_old(v.is_au_automation_old),
      _is_preset_shared(v.is_preset_shared),
      _is_nrpn_erroneous(v.is_nrpn_erroneous) {}

// Built when the bundle is loaded. The descriptor is constant-initialised, so it is complete
// before any constructor of the bundle runs.
PluginInfo PluginInfo::_info(ProductDescriptor::use_instance().info);

}  // namespace rezi
