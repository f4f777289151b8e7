#pragma once
// The properties that every effect's DSP object answers alike, from the product's descriptor.

#include <string>

namespace rezi {

// "can_mono" 1, "plugin_version" the product's version number, anything else (or no name) 0.
double get_effect_property(const char* name);
// "plugin_name" the product's name, "manufacturer" "Zolt Werks", "plugin_category" "effect",
// anything else (or no name) empty.
std::string get_effect_string_property(const char* name);

}  // namespace rezi
