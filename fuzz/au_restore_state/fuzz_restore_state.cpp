// Random bytes as the entries of an Audio Unit state handed to the test product's instance:
// "Object Chunk", "Preset Params" and "Preset Chunk", alone or together. The instance must refuse
// what it cannot use, and render afterwards.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/coreaudio/AUBase.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFData.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "rezi/rezi_aucocoa/AUMusicDevice.h"

namespace {

ComponentResult entry(ComponentParameters* p, Handle h) {
  return ComponentEntryPoint<rezi::AUMusicDevice>::Dispatch(p, reinterpret_cast<rezi::AUMusicDevice*>(h));
}

// The bundle folder the adapter looks for, and a home for its log and keys.
std::string g_root;

void make_world() {
  char tmpl[] = "/tmp/fuzz_au_XXXXXX";
  const std::string root = ::mkdtemp(tmpl);
  g_root = root;
  std::atexit([]() {
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
  });
  ::setenv("HOME", root.c_str(), 1);
  ::setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  const std::string bundle = root + "/Testtone.component";
  ::mkdir(bundle.c_str(), 0755);
  ::mkdir((bundle + "/Contents").c_str(), 0755);
  ::mkdir((bundle + "/Contents/Resources").c_str(), 0755);
  std::ofstream(bundle + "/Contents/Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>CFBundleIdentifier</key>\n\t<string>com.Zolt Werks.Testtone.Macho.Bundle</string>\n</dict>\n</plist>\n";
  rezi::BankManager bank(1);
  rezi::ProgramSlot slot;
  slot.set_nbr_param(4);
  bank.store(0, slot);
  rezi::ZwpbFileOp::save_bank((bundle + "/Contents/Resources/static_presets.zwpb").c_str(), bank);
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(bundle.c_str()),
                                                         CFIndex(bundle.size()), true);
  CFBundleCreate(nullptr, url);
  CFRelease(url);
}

struct World {
  World() {
    make_world();
    au = zolt_open_component(entry, nullptr, nullptr);
    UInt32 max = 256;
    AudioUnitSetProperty(au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, sizeof(max));
    AudioUnitInitialize(au);
    UInt32 size = sizeof(state);
    AudioUnitGetProperty(au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size);
  }
  AudioUnit au = nullptr;
  CFPropertyListRef state = nullptr;
};

const char* const KEYS[3] = {"Object Chunk", "Preset Params", "Preset Chunk"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static World world;
  if (size < 1) return 0;
  CFMutableDictionaryRef d = CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(world.state));
  const unsigned pick = data[0] & 3;
  CFDataRef bytes = CFDataCreate(nullptr, data + 1, CFIndex(size - 1));
  for (unsigned k = 0; k < 3; ++k) {
    if (pick == 3 || pick == k) CFDictionarySetValue(d, __CFStringMakeConstantString(KEYS[k]), bytes);
  }
  CFRelease(bytes);
  CFPropertyListRef p = d;
  AudioUnitSetProperty(world.au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &p, sizeof(p));
  CFRelease(d);

  std::vector<float> l(256), r(256);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  list->mNumberBuffers = 2;
  list->mBuffers[0] = {1, 256 * 4, l.data()};
  list->mBuffers[1] = {1, 256 * 4, r.data()};
  MusicDeviceMIDIEvent(world.au, 0x90, 60, 100, 0);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  AudioUnitRender(world.au, &flags, &ts, 0, 256, list);
  for (float v : l) {
    if (!(v >= -1.0f && v <= 1.0f)) std::abort();
  }
  return 0;
}
