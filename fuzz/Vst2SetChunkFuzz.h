// What the VST 2 setChunk fuzz targets share: a host that answers only its version, an instance
// made through the product's entry and started, and one input as a chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/vst2/Vst2Types.h"

inline VstIntPtr vst2_fuzz_host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// The instance, at 44.1 kHz in blocks of 256, resumed; aborts when none is made.
inline AEffect* start_vst2_fuzz_instance(AEffect* (*entry)(audioMasterCallback)) {
  AEffect* e = entry(vst2_fuzz_host);
  if (e == nullptr) std::abort();
  e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, 44100);
  e->dispatcher(e, effSetBlockSize, 0, 256, nullptr, 0);
  e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0);
  return e;
}

// Byte 0 picks a preset (odd) or a bank chunk, the rest is the chunk. A refused chunk must change
// no parameter; the instance then renders a block whose samples must all pass sample_ok.
template <class SampleOk>
void fuzz_vst2_set_chunk(AEffect* e, const uint8_t* data, std::size_t size, SampleOk sample_ok) {
  if (size < 1) return;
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
  // An effect gets a 0.5 square on its inputs, as a host gives every plug-in with inputs.
  std::vector<float> in_l(256), in_r(256);
  for (std::size_t i = 0; i < in_l.size(); ++i) in_l[i] = in_r[i] = (i & 32) != 0 ? 0.5f : -0.5f;
  float* in[2] = {in_l.data(), in_r.data()};
  e->processReplacing(e, e->numInputs > 0 ? in : nullptr, out, 256);
  for (float v : l) {
    if (!sample_ok(v)) std::abort();
  }
}
