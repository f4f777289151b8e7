#pragma once
// The instrument's block-mixing routines, chosen once per process: the aligned SSE kernels when
// the processor has SSE2, the plain kernels otherwise, never a mix of both. Every buffer given
// to them is 16-byte aligned (the bus rows are).

#include "dsp/BasicMixing.h"
#include "dsp/MixingTableBase.h"

class CpuOpt : public dsp::MixingTableBase<CpuOpt> {
public:
  static void setup_cpp();
  static void setup_sse();

  static decltype(&dsp::BasicMixing::scale_1_v) scale_1_v;
  static decltype(&dsp::BasicMixing::scale_1_vlr) scale_1_vlr;
  static decltype(&dsp::BasicMixing::scale_1_vlrauto) scale_1_vlrauto;
  static decltype(&dsp::BasicMixing::copy_1_1) copy_1_1;
  static decltype(&dsp::BasicMixing::copy_1_1_v) copy_1_1_v;
  static decltype(&dsp::BasicMixing::copy_1_1_vlr) copy_1_1_vlr;
  static decltype(&dsp::BasicMixing::copy_1_1_vlrauto) copy_1_1_vlrauto;
  static decltype(&dsp::BasicMixing::copy_1_2) copy_1_2;
  static decltype(&dsp::BasicMixing::copy_2_1) copy_2_1;
  static decltype(&dsp::BasicMixing::copy_2_2) copy_2_2;
  static decltype(&dsp::BasicMixing::copy_mat_2_2_v) copy_mat_2_2_v;
  static decltype(&dsp::BasicMixing::copy_mat_2_2_vlr) copy_mat_2_2_vlr;
  static decltype(&dsp::BasicMixing::copy_mat_2_2_vlrauto) copy_mat_2_2_vlrauto;
  static decltype(&dsp::BasicMixing::mix_1_1) mix_1_1;
  static decltype(&dsp::BasicMixing::mix_1_1_v) mix_1_1_v;
  static decltype(&dsp::BasicMixing::mix_1_1_vlr) mix_1_1_vlr;
  static decltype(&dsp::BasicMixing::mix_1_1_vlrauto) mix_1_1_vlrauto;
  static decltype(&dsp::BasicMixing::mix_1_2) mix_1_2;
  static decltype(&dsp::BasicMixing::mix_2_1_v) mix_2_1_v;
  static decltype(&dsp::BasicMixing::mix_2_1_vlr) mix_2_1_vlr;
  static decltype(&dsp::BasicMixing::mix_2_2) mix_2_2;
  static decltype(&dsp::BasicMixing::mix_mat_2_2_v) mix_mat_2_2_v;
  static decltype(&dsp::BasicMixing::mix_mat_2_2_vlr) mix_mat_2_2_vlr;
  static decltype(&dsp::BasicMixing::mix_mat_2_2_vlrauto) mix_mat_2_2_vlrauto;
  static decltype(&dsp::BasicMixing::mult_ip_1_1) mult_ip_1_1;
  static decltype(&dsp::BasicMixing::mult_ip_1_2) mult_ip_1_2;
  static decltype(&dsp::BasicMixing::clear) clear;
  static decltype(&dsp::BasicMixing::fill) fill;
  static decltype(&dsp::BasicMixing::add_cst_1_1) add_cst_1_1;

  // The amplifier of a group of voices (one to four) and their sum into the synth buses, as
  // each voice's amplifier and then its mix into the buses one voice after another give them:
  // at frame i, voice k's envelope value env[k][i] times its gain (g_prev[k] + i * g_step[k]
  // with ramp, else g_prev[k]) scales its paths rows[k][0] and rows[k][1], which are added into
  // bus_1 and bus_2; with sub also its sub row rows[k][2], added into bus_sub, each of its
  // values s turning the ring-modulation row rm into (s + 1) * rm. The scaled rows are left in
  // the sub rows and in the last voice's paths (the other voices' paths serve no one after
  // their sums). nbr_spl up to 128.
  struct VoiceAmpGroup {
    float (*rows)[3][128];
    const float (*env)[128];
    float g_prev[4];
    float g_step[4];
    int nbr_voices;
    bool sub;
    bool ramp;
  };
  using AmpMixVoices = void (*)(const VoiceAmpGroup& grp, float* bus_1, float* bus_2, float* bus_sub, float* rm,
                                long nbr_spl);
  static AmpMixVoices amp_mix_voices;

private:
  friend class dsp::MixingTableBase<CpuOpt>;
  CpuOpt() = default;
};
