// Random bytes as a VST 2 preset or bank chunk handed to the instrument's instance through its
// dispatcher. A refused chunk must change no parameter; the instance renders afterwards.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../../test/plugins/synquell_vst2/SynquellDefaultBank.h"
#include "../TestBundleWorld.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"
#include "synquell/vst2/FBTessalyVst2Binding.h"

namespace {

VstIntPtr host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

struct World {
  World() {
    rezi::BankManager bank(0);
    if (!synqvst::make_default_bank(2, bank)) std::abort();
    make_bundle_world("Synquell.vst", "com.Zolt Werks.Synquell.Macho.Vst", bank,
                      {"static_presets", "default_preset_bank"});
    e = rezi::vst2_plugin_main<FBTessalyVst2Binding>(host);
    if (e == nullptr) std::abort();
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, 44100);
    e->dispatcher(e, effSetBlockSize, 0, 256, nullptr, 0);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0);
  }
  AEffect* e = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static World world;
  AEffect* e = world.e;
  if (size < 1) return 0;
  std::vector<float> before;
  for (int i = 0; i < e->numParams; ++i) before.push_back(e->getParameter(e, i));
  std::vector<uint8_t> chunk(data + 1, data + size);
  const VstIntPtr r =
      e->dispatcher(e, effSetChunk, (data[0] & 1) != 0 ? 1 : 0, VstIntPtr(chunk.size()), chunk.data(), 0);
  if (r == 0) {
    for (int i = 0; i < e->numParams; ++i) {
      if (e->getParameter(e, i) != before[std::size_t(i)]) std::abort();
    }
  }
  std::vector<float> l(256), rr(256);
  float* out[2] = {l.data(), rr.data()};
  e->processReplacing(e, nullptr, out, 256);
  for (float v : l) {
    if (!std::isfinite(v)) std::abort();
  }
  return 0;
}
