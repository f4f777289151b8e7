// Random bytes as a VST 2 preset or bank chunk handed to the distortion effect's instance through
// its dispatcher. A refused chunk must change no parameter; the instance renders afterwards.
#include <cmath>

#include "../TestBundleWorld.h"
#include "../Vst2SetChunkFuzz.h"
#include "grindace/GrindaceDsp.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

namespace {

AEffect* make_instance() {
  rezi::BankManager bank(GrindaceDsp::NBR_PROG);
  for (int i = 0; i < GrindaceDsp::NBR_PROG; ++i) bank[i].set_nbr_param(GrindaceDsp::NBR_PARAM);
  make_bundle_world("Grindace.vst", "com.Zolt Werks.Grindace.Macho.Vst", bank, {"static_presets", "default_preset_bank"},
                    GRINDACE_SKIN_DIR);
  return start_vst2_fuzz_instance([](audioMasterCallback host) { return rezi::vst2_plugin_main(host); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static AEffect* e = make_instance();
  fuzz_vst2_set_chunk(e, data, size, [](float v) { return std::isfinite(v); });
  return 0;
}
