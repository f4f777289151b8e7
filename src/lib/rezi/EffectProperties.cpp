/*
 * Looks a requested name up by exact, case-sensitive comparison; the version and product name are
 * read from the descriptor at each call, the rest are constants.
 */
#include "rezi/EffectProperties.h"

#include <cstring>

#include "rezi/ProductDescriptor.h"

namespace rezi {

double get_effect_property(const char* name) {
  // This test must come first, because strcmp needs a real string.
  if (name == nullptr) return 0;
  if (std::strcmp(name, "can_mono") == 0) return 1.0;
  if (std::strcmp(name, "plugin_version") == 0) return double(ProductDescriptor::use_instance().info.version_float);
  return 0.0;
}

std::string get_effect_string_property(const char* name) {
  if (name == nullptr) return "";
  if (std::strcmp(name, "plugin_name") == 0) return ProductDescriptor::use_instance().info.plugin_name;
  if (std::strcmp(name, "manufacturer") == 0) return "Zolt Werks";
  if (std::strcmp(name, "plugin_category") == 0) return "effect";
  return "";
}

}  // namespace rezi
