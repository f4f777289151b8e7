// Random bytes as a VST 2 preset or bank chunk handed to the instrument's instance through its
// dispatcher. A refused chunk must change no parameter; the instance renders afterwards.
#include <cmath>

#include "../../test/plugins/synquell_vst2/SynquellDefaultBank.h"
#include "../TestBundleWorld.h"
#include "../Vst2SetChunkFuzz.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

namespace {

AEffect* make_instance() {
  rezi::BankManager bank(0);
  if (!synqvst::make_default_bank(12, bank)) std::abort();
  make_bundle_world("Synquell.vst", "com.Zolt Werks.Synquell.Macho.Vst", bank, {"static_presets", "default_preset_bank"},
                    SYNQUELL_SKIN_DIR);
  return start_vst2_fuzz_instance([](audioMasterCallback host) { return rezi::vst2_plugin_main(host); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static AEffect* e = make_instance();
  fuzz_vst2_set_chunk(e, data, size, [](float v) { return std::isfinite(v); });
  return 0;
}
