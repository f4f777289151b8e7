// Random bytes as a VST 2 preset or bank chunk (a program slot image or a bank of them) handed
// to the multi-band effect's instance through its dispatcher. A refused chunk must change no
// parameter; the instance renders afterwards. Built over each edition's VST 2 plug-in
// (fuzz_fourbrine_vst2_set_chunk, fuzz_fourbrine_vst2_set_chunk_2).
#include <cmath>

#include "../TestBundleWorld.h"
#include "../Vst2SetChunkFuzz.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

namespace {

AEffect* make_instance() {
  const int nbr_prog = 8;
  rezi::BankManager bank(nbr_prog);
  for (int i = 0; i < nbr_prog; ++i) bank[i].set_nbr_param(fourbrine::FourbrineDsp::NBR_PARAM);
  make_bundle_world("Fourbrine.vst", "com.Zolt Werks.Fourbrine.Macho.Vst", bank,
                    {"static_presets", "default_preset_bank"}, FOURBRINE_SKIN_DIR);
  return start_vst2_fuzz_instance([](audioMasterCallback host) { return rezi::vst2_plugin_main(host); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static AEffect* e = make_instance();
  fuzz_vst2_set_chunk(e, data, size, [](float v) { return std::isfinite(v) && std::fabs(v) < 1024.0f; });
  return 0;
}
