// Random bytes as the values of a four-band distortion program (4 bytes a value, as many as the
// bytes hold), set into the DSP object, then one block rendered with the meters and the
// clipping scan on: the audio and the band levels must stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../EffectProgramFuzz.h"
#include "clawmere/ClawmereDsp.h"

namespace {

ClawmereDsp& use_dsp() {
  static ClawmereDsp* dsp = [] {
    auto* d = new ClawmereDsp;
    d->init();
    d->set_default_state();
    d->set_sample_freq(44100);
    d->enable_rms(true);
    d->enable_output_clipping_detection(true);
    return d;
  }();
  return *dsp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ClawmereDsp& dsp = use_dsp();
  zolt::fuzz::render_program_block(dsp, data, size);
  for (int b = 0; b < ClawmereDsp::NBR_BANDS; ++b) {
    if (!std::isfinite(dsp.get_rms_val(b))) std::abort();
  }
  (void)dsp.is_output_clipping();
  return 0;
}
