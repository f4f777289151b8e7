#pragma once
// The "STD" filter types: Butterworth low- and high-pass cascades with a resonant last
// section, peak, notch and band-pass, up to three second-order sections. Each section is
// designed on a dsp::BiquadS and run as a state-variable loop of the same response, whose
// states stay in scale when cutoff or resonance jump from one block to the next.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "dsp/BiquadS.h"
#include "dsp/BiquadTpt.h"
#include "fb_lib/FilterBreedBase.h"

namespace fb_lib {

class FilterBreedBiquad : public FilterBreedShapedBase {
public:
  static const double _q_max_log;

  FilterBreedBiquad();

  void do_set_sample_freq(float fs) override;
  void do_update_filter() override;
  void do_process_block(float* out, const float* in, long nbr_spl) override;
  void do_clear_buffers() override;

  // One to eight breeds side by side, each in place on its own buffer (the buffers distinct):
  // their sections of one rank run as SIMD lanes; each buffer comes out as do_process_block
  // gives it.
  static void process_block_lanes(FilterBreedBiquad* const b[], int nbr_lanes, float* const buf[], long nbr_spl);
  // Eight breeds, each brought up to date as a render would, run as process_block_lanes runs
  // them: for single sections whose gains stand still (the usual block of a caller that keeps
  // the breeds), the counts, the updates and the gains are looked at in one pass.
  static void process_block_lanes_8(FilterBreedBiquad* const b[8], float* const buf[8], long nbr_spl);
  // A stereo pair of single sections, as process_block_lanes runs it, in parts: when both
  // breeds have one section, their sections and gains moved on over the next nbr_spl frames
  // (true); then the block, or a caller's own pass that runs the sections beside other work and
  // multiplies by steady gains, each followed by finish_single_pair.
  // Inline, as finish_single_pair: a host's short block pays more for the calls than for them.
  static bool tick_single_pair(FilterBreedBiquad* const b[2], long nbr_spl, dsp::BiquadTpt* f[2],
                               GainSmoother::Span g[2]) {
    if (b[0]->_nbr_stages != 1 || b[1]->_nbr_stages != 1) return false;
    for (int k = 0; k < 2; ++k) {
      f[k] = &b[k]->_stage_arr[0]._run;
      g[k] = b[k]->_gain.tick(nbr_spl);
    }
    return true;
  }
  // tick_single_pair for a pair up to date whose gains stand still (the usual block), where it
  // would hand back steady spans: the sections in f and the gains in gain (true); false, nothing
  // moved on nor handed, for a breed to bring up to date, a gain gliding or another count of
  // sections. It calls nothing, so that a caller's usual block needs no frame.
  // With single_known, the caller knows both breeds to have one section (kept since a look at
  // them, while their counts stay): the counts are not looked at again.
  template <bool single_known = false>
  static bool hand_over_steady_pair(FilterBreedBiquad* const b[2], dsp::BiquadTpt* f[2], float gain[2]) {
    if (b[0]->_update_flag || b[1]->_update_flag ||
        (!single_known && (b[0]->_nbr_stages != 1 || b[1]->_nbr_stages != 1)) ||
        (b[0]->_gain.glide_bits() | b[1]->_gain.glide_bits()) != 0) {
      return false;
    }
    const float g[2] = {b[0]->_gain.get_cur(), b[1]->_gain.get_cur()};
    // A NaN gain makes no steady span there.
    if (!(g[0] == g[0] && g[1] == g[1])) return false;
    for (int k = 0; k < 2; ++k) {
      f[k] = &b[k]->_stage_arr[0]._run;
      gain[k] = g[k];
    }
    return true;
  }
  static void process_single_pair(dsp::BiquadTpt* const f[2], const GainSmoother::Span g[2], float* const buf[2],
                                  long nbr_spl);
  static void finish_single_pair(dsp::BiquadTpt* const f[2]) {
    for (int k = 0; k < 2; ++k) clip_section(*f[k]);
  }
  // The same for one to eight breeds of one section each (otherwise false, nothing moved on):
  // then process_single_sections, or a caller's own pass followed by finish_single_sections.
  static bool tick_single_sections(FilterBreedBiquad* const b[], int nbr_lanes, long nbr_spl, dsp::BiquadTpt* f[],
                                   GainSmoother::Span g[]);
  // The block as process_block_lanes gives it, finished; with pre (four lanes at most), lane
  // k's buffer first goes through pre[k] (as its OnePole::process_block_lanes gives it) in the
  // same pass, and with src too, lane k's input is read from src[k] rather than buf[k].
  static void process_single_sections(dsp::BiquadTpt* const f[], const GainSmoother::Span g[], int nbr_lanes,
                                      float* const buf[], long nbr_spl, dsp::OnePole* const pre[] = nullptr,
                                      const float* const src[] = nullptr);
  static void finish_single_sections(dsp::BiquadTpt* const f[], int nbr_lanes) {
    for (int k = 0; k < nbr_lanes; ++k) clip_section(*f[k]);
  }
  // A section's states kept within +/-100 after a block, as clip_memory(100) keeps them; both
  // within it need no call. The magnitudes are compared as their bits (a NaN's lie above any
  // finite magnitude's, and the clamp leaves a NaN as it is).
  static void clip_section(dsp::BiquadTpt& f) {
    constexpr float lim = 100.0f;
    constexpr std::uint32_t mag = 0x7fffffffu;
    const std::uint32_t a = std::bit_cast<std::uint32_t>(f.get_state(0)) & mag;
    const std::uint32_t b = std::bit_cast<std::uint32_t>(f.get_state(1)) & mag;
    if (std::max(a, b) > std::bit_cast<std::uint32_t>(lim)) f.clip_memory(lim);
  }

private:
  struct Stage {
    void set_proto(float b0, float b1, float b2, float a0, float a1, float a2) {
      _proto_b[0] = b0;
      _proto_b[1] = b1;
      _proto_b[2] = b2;
      _proto_a[0] = a0;
      _proto_a[1] = a1;
      _proto_a[2] = a2;
    }
    dsp::BiquadS _biq;
    dsp::BiquadTpt _run;
    float _proto_b[3] = {1, 0, 0};
    float _proto_a[3] = {1, 1.4142135f, 1};
  };

  // The single sections' parts as process_block_lanes runs them on every block, inlined there
  // (the public forms call them).
  static bool tick_sections(FilterBreedBiquad* const b[], int nbr_lanes, long nbr_spl, dsp::BiquadTpt* f[],
                            GainSmoother::Span g[]);
  static void run_sections(dsp::BiquadTpt* const f[], const GainSmoother::Span g[], int nbr_lanes, float* const buf[],
                           long nbr_spl, dsp::OnePole* const pre[], const float* const src[]);

  void design_proto_filter();
  void design_proto_filter_lhp();
  void design_proto_filter_peak();
  void design_proto_filter_notch();
  void design_proto_filter_bp();
  void design_proto_filter_bp_normal(float w0, float bw);
  void update_gain();

  Stage _stage_arr[MAX_NBR_STAGES];
  float _last_freq = -1;
};

}  // namespace fb_lib
