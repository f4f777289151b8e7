// What a product gives the format adapters: its identity, the factories of its DSP, background
// and GUI objects, its processor-specific set-up, its Audio Unit view factory and its extra
// start-up hook. The Audio Unit and the VST 2 adapter both read it; the bundle's entry source
// names nothing but the entry macro of its format (REZI_AU_MUSIC_DEVICE_ENTRY,
// REZI_VST2_PLUGIN_MAIN).
//
// A product defines its descriptor once, in its own source, as the binary's one instance:
//
//   constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
//       .info = {.company_fcc_id = rezi::PluginInfo::make_fcc("ZoWe"), ...},
//       .cpu_setup = [] { CpuOpt::setup(); },
//       .create_dsp = []() -> rezi::DspInterface* { return new MyDsp; },
//       ...
//   };
//
// and every binary of the product links that source as an object (never from an archive), so
// the framework's reads of it need nothing on the link line. Two products never meet in one
// binary.
#pragma once

#include <cstring>
#include <string>

#include "rezi/PluginInfo.h"

namespace rezi {

class BkgInterface;
class DspInterface;
class GuiInterface;

struct ProductDescriptor {
  // The values of the identity record, rezi::PluginInfo.
  PluginInfo::Values info;
  // The processor-specific set-up the VST 2 factory runs before it creates the DSP object, or
  // null for none.
  void (*cpu_setup)() = nullptr;
  DspInterface* (*create_dsp)() = nullptr;
  // Null when the product has no background object.
  BkgInterface* (*create_bkg)() = nullptr;
  // Null when the product has no GUI.
  GuiInterface* (*create_gui)() = nullptr;
  // The Audio Unit view-factory class: "CocoaViewFactory_" + name + "_" + version numbers, and
  // the text its "description" answers.
  const char* view_factory_name = "";
  const char* view_factory_description = "";
  // Run by the Audio Unit adapter's constructor right after it installs its idle timer, before
  // it creates the DSP object; null for nothing.
  void (*extra_init_plugin)() = nullptr;

  // The product of this binary.
  static const ProductDescriptor& use_instance() { return _product; }

  // The string properties an effect's DSP object answers: "plugin_name", "manufacturer" (the
  // company name) and "plugin_category" ("effect"); any other name, or none, gives "".
  static std::string get_effect_string_property(const char* name) {
    if (name == nullptr) return "";
    if (std::strcmp(name, "plugin_name") == 0) return _product.info.plugin_name;
    if (std::strcmp(name, "manufacturer") == 0) return _product.info.company_name;
    if (std::strcmp(name, "plugin_category") == 0) return "effect";
    return "";
  }

  static const ProductDescriptor _product;
};

}  // namespace rezi
