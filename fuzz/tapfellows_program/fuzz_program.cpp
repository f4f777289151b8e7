// Random bytes as the values of a tap-delay program (4 bytes a value, as many as the bytes
// hold), set into the DSP object, then one block rendered: the audio must stay finite.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "rezi/ProgramSlot.h"
#include "tapfellows/TapfellowsDsp.h"

namespace {

TapfellowsDsp& use_dsp() {
  static TapfellowsDsp* dsp = [] {
    auto* d = new TapfellowsDsp;
    d->init();
    d->set_default_state();
    d->set_sample_freq(44100);
    return d;
  }();
  return *dsp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TapfellowsDsp& dsp = use_dsp();
  dsp.set_default_state();
  rezi::ProgramSlot slot;
  const int nbr = int(std::min<std::size_t>(size / 4, 1024));
  slot.set_nbr_param(nbr);
  for (int i = 0; i < nbr; ++i) {
    float v = 0;
    std::memcpy(&v, data + 4 * i, 4);
    slot.set_param(i, v);
  }
  dsp.do_set_program(slot);
  static float in_l[512];
  static float in_r[512];
  static float out_l[512];
  static float out_r[512];
  for (int i = 0; i < 512; ++i) {
    in_l[i] = (i % 64 == 0) ? 0.9f : 0.0f;
    in_r[i] = -in_l[i];
  }
  float* out[2] = {out_l, out_r};
  const float* in[2] = {in_l, in_r};
  dsp.do_process_replacing(out, in, 512, false);
  for (int i = 0; i < 512; ++i) {
    if (!std::isfinite(out_l[i]) || !std::isfinite(out_r[i])) std::abort();
  }
  return 0;
}
