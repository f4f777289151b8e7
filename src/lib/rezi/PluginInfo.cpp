#include "rezi/PluginInfo.h"

namespace rezi {

// Built when the bundle is loaded, with the product's own constructor.
PluginInfo PluginInfo::_info;

}  // namespace rezi
