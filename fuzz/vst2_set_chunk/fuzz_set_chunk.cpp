// Random bytes as a VST 2 preset or bank chunk handed to the test product's instance through
// its dispatcher. A refused chunk must change no parameter; the instance renders afterwards.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"
#include "test_product/vst2/TesttoneVst2Binding.h"

namespace {

std::string g_root;

VstIntPtr host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

void make_world() {
  char tmpl[] = "/tmp/fuzz_vst2_XXXXXX";
  g_root = ::mkdtemp(tmpl);
  std::atexit([]() {
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
  });
  ::setenv("HOME", g_root.c_str(), 1);
  ::setenv("XDG_STATE_HOME", (g_root + "/state").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (g_root + "/config").c_str(), 1);
  const std::string bundle = g_root + "/Testtone.vst";
  ::mkdir(bundle.c_str(), 0755);
  ::mkdir((bundle + "/Contents").c_str(), 0755);
  ::mkdir((bundle + "/Contents/Resources").c_str(), 0755);
  std::ofstream(bundle + "/Contents/Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>CFBundleIdentifier</key>\n\t<string>com.Zolt Werks.Testtone.Macho.Vst</string>\n</dict>\n</plist>\n";
  rezi::BankManager bank(2);
  for (int p = 0; p < 2; ++p) {
    rezi::ProgramSlot slot;
    slot.set_nbr_param(4);
    bank.store(p, slot);
  }
  rezi::ZwpbFileOp::save_bank((bundle + "/Contents/Resources/static_presets.zwpb").c_str(), bank);
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(bundle.c_str()),
                                                         CFIndex(bundle.size()), true);
  CFBundleCreate(nullptr, url);
  CFRelease(url);
}

struct World {
  World() {
    make_world();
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
