#pragma once
// The distortion between the comb voices and the filter: a gain set in decibels by "Dist Gain"
// and swung by its own LFO, ramped linearly over each sub-block, then an asymmetric soft
// clipper read from a table of cubic pieces (tanh above 0, a scaled arctangent below). Its
// output stays within about -0.975 and 1.

#include <cmath>
#include <numbers>

#include <xmmintrin.h>

#include "dsp/InterpFncFiniteAsym.h"
#include "gaspwell/Denormals.h"
#include "gaspwell/GainMixing.h"
#include "gaspwell/GaspwellParams.h"
#include "rezi/FullLfoParam.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

// A block of 4 to 8 frames' offsets against denormals as one float a frame, added to the shaped
// frames four at a time: the first's on frame 0, the middle's negated on frame n / 2 (x + -m is
// x - m) and -0, which changes no float, on the others; row n - 4 for n frames.
struct DistoShortOffsets {
  alignas(16) float _v[5][8];
  constexpr DistoShortOffsets() : _v{} {
    for (long n = 4; n <= 8; ++n) {
      for (float& v : _v[n - 4]) v = -0.0f;
      _v[n - 4][0] = DENORMAL_OFFSET_FIRST;
      _v[n - 4][n >> 1] = -DENORMAL_OFFSET_MIDDLE;
    }
  }
};
inline constexpr DistoShortOffsets DISTO_SHORT_OFFSETS{};

class DistoStage {
public:
  using DistoGainModifier = ModifierDecade;
  using GainParam = rezi::FullLfoParam<DistoGainModifier>;
  struct BoostFnc {
    double operator()(double x) const {
      return x > 0 ? std::tanh(x) : (2 / std::numbers::pi) * std::atan(x * (std::numbers::pi / 2));
    }
  };
  // A sample that is not a number leaves as the top of the curve, 1.
  using Shaper = dsp::InterpFncFiniteAsym<-16, 16, BoostFnc, dsp::InterpNanPolicy::HIGH_END>;

  DistoStage() { Shaper::init_coef(); }
  virtual ~DistoStage() = default;
  DistoStage(const DistoStage&) = delete;
  DistoStage& operator=(const DistoStage&) = delete;

  int init(rezi::PluginInternal& plugin);
  void set_nbr_chn(int nbr_chn) { _nbr_chn = nbr_chn; }
  void set_sample_freq(float fs);
  void clear_buffers() {
    _settled = false;
    _gain.clear_buffers();
  }
  void set_default_state() { _gain.set_default_state(1.0); }
  // Gain and shaping in place on the first channel-count buffers.
  void process(float** buf_arr, long nbr_spl);
  // process in line, for the DSP's sub-block: a short block's cost is mostly calls. nbr_chn is
  // the channel count set, given by a caller that knows it where it sets it. With vacc (a stereo
  // block of 4 to 8 frames, see with_offsets), the shaped frames take the offsets against
  // denormals that vaccinate_buffers_against_denormals_2 would add to them after.
  [[gnu::always_inline]] void process_in_line(float** buf_arr, int nbr_chn, long nbr_spl, bool vacc = false) {
    // The gain and the curve in one pass over the channels.
    const auto run = [&](const auto& g) __attribute__((always_inline)) {
      if (nbr_chn == 2) {
        if (vacc) {
          shape<2, true>(buf_arr, nbr_spl, g);
        } else {
          shape<2>(buf_arr, nbr_spl, g);
        }
      } else {
        shape<1>(buf_arr, nbr_spl, g);
      }
    };
    // A resting gain whose parameters told of no change and no phase asked for would only
    // look for one, and hold the value it held: the tick and its tests are skipped.
    bool held = _settled && !_flag();
    float g0 = _held;
    float g1 = _held;
    if (!held) {
      _flag.reset();
      g0 = float(_gain.get_val());
      _gain.tick_quiet(nbr_spl);
      g1 = float(_gain.get_val());
      _settled = _gain.is_resting();
      _held = g1;
      held = (g0 == g1);
    }
    // with_gain's two forms, the held one set in line once.
    if (held) {
      run(gain_mixing::HeldGain{_mm_set1_ps(g0), g0});
    } else {
      gain_mixing::with_ramp(nbr_spl, g0, g1, run);
    }
  }
  // The tempo's change reached the LFO (which then no longer rests): the next sub-block looks.
  void unsettle() { _settled = false; }
  static void process_distortion(float* buf, long nbr_spl);
  // Whether process_in_line can take the offsets against denormals of a sub-block of nbr_chn
  // channels and nbr_spl frames: a stereo one of 4 to 8 frames, whose offsets (frames 0 and
  // nbr_spl / 2) fall in its groups of four frames.
  static bool with_offsets(int nbr_chn, long nbr_spl) {
    return nbr_chn == 2 && static_cast<unsigned long>(nbr_spl) - 4u <= 4u;
  }
  void restore() {}

  const GainParam& use_gain() const { return _gain; }

private:
  // The frames of C channels (1 or 2) times g's gains, through the curve, in place; with VACC
  // (4 to 8 frames) the offsets against denormals added to them.
  template <int C, bool VACC = false, class G>
  [[gnu::always_inline]] static void shape(float* const buf_arr[], long nbr_spl, const G& g) {
    float* b[C];
    for (int c = 0; c < C; ++c) b[c] = buf_arr[c];
    const float* off = VACC ? DISTO_SHORT_OFFSETS._v[nbr_spl - 4] : nullptr;
    long i = 0;
    for (; i + 4 <= nbr_spl; i += 4) {
      const __m128 gv = g.at(i);
      for (int c = 0; c < C; ++c) {
        __m128 y = Shaper::eval_lanes(_mm_mul_ps(gv, _mm_loadu_ps(b[c] + i)));
        if constexpr (VACC) y = _mm_add_ps(y, _mm_load_ps(off + i));
        _mm_storeu_ps(b[c] + i, y);
      }
    }
    for (; i < nbr_spl; ++i) {
      for (int c = 0; c < C; ++c) b[c][i] = Shaper::eval(g.at1(i) * b[c][i]);
    }
  }

  GainParam _gain;
  // Raised by every change of the gain's four parameters and by a phase asked for.
  rezi::NotificationFlag _flag;
  // The last sub-block's tick left the gain resting at _held, and the flag is down since.
  bool _settled = false;
  float _held = 1;
  float _sample_freq = 0;
  int _nbr_chn = 1;
};
