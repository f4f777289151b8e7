// What the Audio Unit fuzz targets do to their instance: restore a state whose entries are
// replaced by the given bytes, and render a block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "platform/coreaudio/AUBase.h"
#include "platform/corefoundation/CFData.h"

// The instance's state with each of the named entries holding the bytes, restored.
inline void restore_state_with(AudioUnit au, CFPropertyListRef state, std::initializer_list<CFStringRef> keys,
                               const UInt8* data, std::size_t len) {
  CFMutableDictionaryRef d = CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(state));
  CFDataRef bytes = CFDataCreate(nullptr, data, CFIndex(len));
  for (CFStringRef key : keys) CFDictionarySetValue(d, key, bytes);
  CFRelease(bytes);
  CFPropertyListRef p = d;
  AudioUnitSetProperty(au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &p, sizeof(p));
  CFRelease(d);
}

// The instance's class information into state, and the bytes of its entry key; aborts when the
// entry is missing.
inline std::vector<UInt8> save_state_entry(AudioUnit au, CFStringRef key, CFPropertyListRef& state) {
  UInt32 size = sizeof(state);
  AudioUnitGetProperty(au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size);
  CFDataRef chunk = static_cast<CFDataRef>(CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), key));
  if (chunk == nullptr) std::abort();
  return std::vector<UInt8>(CFDataGetBytePtr(chunk), CFDataGetBytePtr(chunk) + CFDataGetLength(chunk));
}

// A state block damaged as the fuzz input says (at least four bytes): data[0] bit 0 cuts the block
// short, bit 1 overwrites bytes; data[1..3] give a position in the block (big-endian, modulo
// its size); the rest are the bytes written there.
inline std::vector<UInt8> damaged_block(const std::vector<UInt8>& block, const uint8_t* data, std::size_t size) {
  std::vector<UInt8> out = block;
  if (out.empty() || size < 4) return out;
  const std::size_t pos = ((std::size_t(data[1]) << 16) | (std::size_t(data[2]) << 8) | data[3]) % out.size();
  if ((data[0] & 2) != 0) {
    for (std::size_t i = 4; i < size && pos + i - 4 < out.size(); ++i) out[pos + i - 4] = data[i];
  }
  if ((data[0] & 1) != 0) out.resize(pos);
  return out;
}

// One block of 256 frames, with a note started at its first frame, into two channel buffers.

inline void render_note_block(AudioUnit au, std::vector<float>& l, std::vector<float>& r) {
  l.assign(256, 0.0f);
  r.assign(256, 0.0f);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  list->mNumberBuffers = 2;
  list->mBuffers[0] = {1, 256 * 4, l.data()};
  list->mBuffers[1] = {1, 256 * 4, r.data()};
  MusicDeviceMIDIEvent(au, 0x90, 60, 100, 0);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  AudioUnitRender(au, &flags, &ts, 0, 256, list);
}

// An effect's input callback: a 441 Hz sine at the level the callback's reference points to (a
// float), in every input channel.
inline OSStatus sine_input_proc(void* ref, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                                AudioBufferList* io) {
  static long pos = 0;
  const float level = *static_cast<const float*>(ref);
  for (UInt32 c = 0; c < io->mNumberBuffers; ++c) {
    auto* x = static_cast<float*>(io->mBuffers[c].mData);
    for (UInt32 i = 0; i < frames; ++i) x[i] = level * float(std::sin(2 * M_PI * 441.0 * double(pos + i) / 44100.0));
  }
  pos += frames;
  return 0;
}

// An effect's two output channels, filled a block of frames at a time; an error of the render
// call aborts.
struct StereoBlock {
  explicit StereoBlock(UInt32 frames_) : frames(frames_), l(frames_, 0.0f), r(frames_, 0.0f),
      mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer), 0) {}
  void render(AudioUnit au) {
    auto* list = reinterpret_cast<AudioBufferList*>(mem.data());
    list->mNumberBuffers = 2;
    list->mBuffers[0] = {1, frames * 4, l.data()};
    list->mBuffers[1] = {1, frames * 4, r.data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    if (AudioUnitRender(au, &flags, &ts, 0, frames, list) != 0) std::abort();
  }
  UInt32 frames;
  std::vector<float> l, r;
  std::vector<UInt8> mem;
};
