// Random bytes as a VST 2 preset or bank chunk handed to the test product's instance through
// its dispatcher. A refused chunk must change no parameter; the instance renders afterwards.
#include "../TestBundleWorld.h"
#include "../Vst2SetChunkFuzz.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

namespace {

AEffect* make_instance() {
  make_test_bundle_world("Testtone.vst", "com.Zolt Werks.Testtone.Macho.Vst", 2);
  return start_vst2_fuzz_instance([](audioMasterCallback host) { return rezi::vst2_plugin_main(host); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static AEffect* e = make_instance();
  fuzz_vst2_set_chunk(e, data, size, [](float v) { return v >= -1.0f && v <= 1.0f; });
  return 0;
}
