// The descriptor of the test effect, the same for each revision of the toolkit but for its
// name, its identifier, its view factory's name and its DSP class.
#pragma once

#include "rezi/BkgInterface.h"
#include "rezi/ProductDescriptor.h"
#include "test_effect/TestfxDsp.h"
#include "test_effect/TestfxGui.h"

// Defines the static member ProductDescriptor::_product, so a binary may expand the macro in only
// one source file, at namespace scope and with a semicolon after it. NAME has to be a string
// literal, because it is joined to the text before it: "Testfx2" gives the path "Zolt
// Werks/Testfx2". DSP has to be a class that can be built without arguments and converts to
// DspInterface*. The initialiser is looked up in the scope of ProductDescriptor, which is why
// PluginInfo and BkgContainer need no rezi:: prefix. The lambdas capture nothing, so they become
// constant function pointers, and each call builds a new object.
#define ZOLT_TESTFX_DESCRIPTOR(NAME, FCC, VIEW_FACTORY, VIEW_DESCRIPTION, DSP)                            \
  constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {                        \
      .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),                                          \
               .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),                                     \
               .company_name = "Zolt Werks",                                                            \
               .rtas_company_name = "Zolt Werks\nZoWe\n",                                               \
               .plugin_fcc_id = PluginInfo::make_fcc(FCC),                                              \
               .plugin_path = "Zolt Werks/" NAME,                                                       \
               .plugin_path_suffix_win_vst = " VST",                                                    \
               .plugin_name = NAME,                                                                     \
               .plugin_type = 0,                                                                        \
               .version_au = 0x10001,                                                                   \
               .version_int = 101,                                                                      \
               .version_float = 1.01f,                                                                  \
               .is_au_automation_old = true,                                                            \
               .is_preset_shared = false,                                                               \
               .is_nrpn_erroneous = false},                                                             \
      .create_dsp = []() -> DspInterface* { return new DSP; },                                          \
      .create_bkg = []() -> BkgInterface* { return new BkgContainer; },                                 \
      .create_gui = []() -> GuiInterface* { return new TestfxGui; },                                    \
      .view_factory_name = VIEW_FACTORY,                                                                \
      .view_factory_description = VIEW_DESCRIPTION,                                                     \
  }
