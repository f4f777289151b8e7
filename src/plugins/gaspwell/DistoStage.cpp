#include "gaspwell/DistoStage.h"

#include <xmmintrin.h>

#include "gaspwell/GainMixing.h"

int DistoStage::init(rezi::PluginInternal& plugin) {
  auto* gain = new ParamDistoGain;
  rezi::PluginInternal::ParamSPtr gain_sp(gain);
  static_cast<rezi::NormalizedParamInterface*>(gain)->init(1.0, 0);
  _gain.init(gain_sp, plugin, 100);
  _gain.set_notified(&_flag);
  _gain.set_inertia_time(0.005f);
  return 0;
}

void DistoStage::set_sample_freq(float fs) {
  _sample_freq = fs;
  _gain.set_sample_freq(fs);
}

void DistoStage::process_distortion(float* buf, long nbr_spl) {
  gain_mixing::HeldGain unity{_mm_set1_ps(1.0f), 1.0f};
  float* const b[1] = {buf};
  shape<1>(b, nbr_spl, unity);
}

// In line in its callers: the call's set-up is a good part of a short block's cost.
template <int C, class G>
[[gnu::always_inline]] inline void DistoStage::shape(float* const buf_arr[], long nbr_spl, const G& g) {
  float* b[C];
  for (int c = 0; c < C; ++c) b[c] = buf_arr[c];
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    const __m128 gv = g.at(i);
    for (int c = 0; c < C; ++c) _mm_storeu_ps(b[c] + i, Shaper::eval_lanes(_mm_mul_ps(gv, _mm_loadu_ps(b[c] + i))));
  }
  for (; i < nbr_spl; ++i) {
    for (int c = 0; c < C; ++c) b[c][i] = Shaper::eval(g.at1(i) * b[c][i]);
  }
}

void DistoStage::process(float** buf_arr, long nbr_spl) {
  _flag.reset();
  const float g0 = float(_gain.get_val());
  _gain.tick(nbr_spl);
  const float g1 = float(_gain.get_val());
  // The gain and the curve in one pass over the channels.
  gain_mixing::with_gain(nbr_spl, g0, g1, [&](const auto& g) {
    if (_nbr_chn == 2) {
      shape<2>(buf_arr, nbr_spl, g);
    } else {
      shape<1>(buf_arr, nbr_spl, g);
    }
  });
}
