// Random bytes as a VST 2 preset or bank chunk handed to the test product's instance through
// its dispatcher. A refused chunk must change no parameter; the instance renders afterwards.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"
#include "test_product/vst2/TesttoneVst2Binding.h"
#include "../TestBundleWorld.h"

namespace {

VstIntPtr host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

struct World {
  World() {
    make_test_bundle_world("Testtone.vst", "com.Zolt Werks.Testtone.Macho.Vst", 2);
    e = rezi::vst2_plugin_main<TesttoneVst2Binding>(host);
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
    if (!(v >= -1.0f && v <= 1.0f)) std::abort();
  }
  return 0;
}
