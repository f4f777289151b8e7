#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../support/AllocCounter.h"
#include "KbdSpy.h"
#include "SynthTestBench.h"
#include "archi/CpuId.h"
#include "dsp/Downsampler2x.h"
#include "synquell/CpuOpt.h"

using namespace synthtest;

namespace {

// Host indices.
constexpr int OSC_1 = 1;
constexpr int OSC_2 = 117;
constexpr int MASTER_COARSE = 0;
constexpr int LINK_PITCH = 84;
constexpr int SYNC_STYLE = 113;
constexpr int PBK_MODE = 114;
constexpr int CUTOFF = 234;
constexpr int SUB_GAIN = 277;
constexpr int SUB_COARSE = 291;
constexpr int NOISE_GAIN = 319;
constexpr int NOISE_STEREO = 361;
constexpr int VCA = 390;
constexpr int PORTA = 404;
constexpr int POLY_MODE = 405;
// Settings of a modulated parameter, from its first index.
constexpr int LFO_DEPTH = 2;
constexpr int ADSR_ATK = 8;
constexpr int ADSR_DCY = 9;
constexpr int ADSR_SUS_TIME = 10;
constexpr int ADSR_SUS_LVL = 11;
constexpr int ADSR_RLS = 12;

std::string name_of(rezi::NormalizedParamInterface& p) {
  char txt[256];
  p.get_name(txt, sizeof(txt));
  return txt;
}

// A rig playing the test sine on the chosen oscillators, with an open filter, a held
// amplifier and beats of 0.5 s.
struct PlayRig : Rig {
  TestSample sample{TestSample::sine_wave()};

  explicit PlayRig(bool osc_1 = true, bool osc_2 = false, float fs_ = 44100) : Rig(fs_) {
    if (osc_1) {
      EXPECT_TRUE(core.set_sample_data(0, sample));
    }
    if (osc_2) {
      EXPECT_TRUE(core.set_sample_data(1, sample));
    }
    set(CUTOFF, 20000);
    set(VCA + ADSR_SUS_TIME, 256);
    core.process_block(SUB_BLOCK);
  }
  void set_pbk_mode(int osc_base, int mode) {
    set(osc_base + PBK_MODE, mode);
    core.process_block(SUB_BLOCK);
  }
  // Largest magnitude per window of win samples.
  static std::vector<float> peaks(const std::vector<float>& x, long win) {
    std::vector<float> p;
    for (size_t i = 0; i + size_t(win) <= x.size(); i += size_t(win)) {
      float m = 0;
      for (long j = 0; j < win; ++j) m = std::max(m, std::fabs(x[i + size_t(j)]));
      p.push_back(m);
    }
    return p;
  }
};

}  // namespace

TEST(SynthCoreLayout, HostIndicesNamesStartAndDefaultValues) {
  struct Row {
    int index;
    const char* name;
    double start;
    double def;
  };
  const Row rows[] = {
      {1, "Osc 1 Master Transp Coarse", 0, 0},  {15, "Osc 1 Master Transp Fine", 0, 0},
      {29, "Osc 1 Slave Transp Coarse", 0, 0},  {57, "Osc 1 Sync Pos", 0, 0},
      {85, "Osc 1 Link Pitch", 1, 0},           {99, "Osc 1 Link Speed", 1, 0},
      {113, "Osc 1 Auto-Gain", 0, 0},           {114, "Osc 1 Sync Style", 1, 1},
      {115, "Osc 1 Playback mode", 1, 1},       {116, "Osc 1 Loop", 1, 1},
      {117, "Osc 2 Master Transp Coarse", 0, 0}, {201, "Osc 2 Link Pitch", 1, 0},
      {232, "Osc 2 Loop", 1, 1},                {233, "Voice Filter type", 0, 0},
      {234, "Voice Filter Cutoff", 1000, 1000}, {248, "Voice Filter Reso", 1, 1},
      {262, "Osc Sub Brightness Type", 1, 1},   {263, "Osc Sub Brightness Amount", 0, 0},
      {277, "Osc Sub Gain", 0, 0},              {291, "Osc Sub Pitch Transp Coarse", 0, 0},
      {305, "Osc Sub Pitch Transp Fine", 0, 0}, {319, "Noise Gain", 0, 0},
      {333, "Noise Color", 0, 0},               {347, "Noise Balance", 0, 0},
      {361, "Noise Stereo", 0, 0},              {362, "Osc Spread", 0, 0},
      {376, "Osc Balance", 0, 0},               {390, "VCA", 0.25118864, 1},
      {404, "Portamento time", 0, 0},           {405, "Polyphony Mode", 0, 0},
  };
  Rig fresh(44100, false);
  ASSERT_EQ(fresh.init_result, 0);
  EXPECT_EQ(fresh.dsp.get_nbr_param(), 406);
  Rig def;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(name_of(fresh.param(r.index)), r.name);
    EXPECT_NEAR(fresh.param(r.index).get_val(), r.start, 1e-6);
    EXPECT_NEAR(def.param(r.index).get_val(), r.def, 1e-6);
  }
  // The cutoff's last setting is its envelope velocity, just before the resonance.
  EXPECT_NE(name_of(fresh.param(247)).find("Voice Filter Cutoff"), std::string::npos);
  EXPECT_NE(name_of(fresh.param(247)).find("Vel"), std::string::npos);
  // Twenty-eight modulated parameters in the instrument's registry.
  EXPECT_EQ(fresh.dsp.get_nbr_fbt_param(), 28);
  EXPECT_EQ(fresh.dsp.get_fbt_param(&fresh.param(390)), &fresh.core.use_voice_param(Voice::Phantom_VCA));

  // The polyphony is hidden, starts at 8 and is the default.
  rezi::HPDspMgr& hp = fresh.dsp.use_hp_dsp_mgr();
  ASSERT_EQ(hp.get_nbr_param(), 1);
  EXPECT_EQ(name_of(hp.use_param_ref(0)), "Polyphony");
  EXPECT_EQ(hp.use_param_ref(0).get_val(), 8);
  EXPECT_EQ(def.core.get_polyphony(), 8);

  // The sync step: a raised-cosine step less the ideal one, 256 phases of 16 taps.
  const StepTable& st = fresh.core.use_steptable();
  EXPECT_EQ(st.get_sample(0), 0);
  EXPECT_EQ(st.use_phase(0)[4], 2399);  // value 1024
  EXPECT_EQ(st.use_phase(255)[7], 8185);  // value 2047, the last before the middle
  EXPECT_EQ(st.use_phase(0)[8], -8192);   // value 2048
  EXPECT_EQ(st.get_sample(4095), 0);
}

TEST(SynthCoreLayout, InitRefusesAnotherDspAndRunsAgainAfterRestore) {
  OtherTestDsp other;
  rezi::FreqUnit fu;
  rezi::ModChannel chn;
  auto bus = make_bus_arr();
  SynthCore core(other, fu, *bus);
  other.init_hp();
  EXPECT_EQ(core.init(chn, other.use_hp_dsp_mgr()), SynthCore::Err_NOT_INSTRUMENT);
  EXPECT_EQ(other.get_nbr_param(), 0);
  EXPECT_EQ(other.use_hp_dsp_mgr().get_nbr_param(), 0);
  core.process_block(SUB_BLOCK);  // an uninitialised core renders silence
  EXPECT_FALSE(core.has_generated_sound());

  PlayRig rig;
  rig.set(VCA, 0.5);
  std::vector<std::string> names;
  for (int i = 0; i < rig.dsp.get_nbr_param(); ++i) names.push_back(name_of(rig.param(i)));
  rig.dsp.restore_plugin_internal();
  rig.dsp.restore_fbt_params();
  rig.dsp.restore_hp();
  rig.dsp.register_param(FullFbtParamBase::ParamSPtr(new rezi::ParamReserved), -1);
  ASSERT_EQ(rig.core.init(rig.mod_chn, rig.dsp.use_hp_dsp_mgr()), 0);
  rig.core.set_default_state();
  ASSERT_EQ(rig.dsp.get_nbr_param(), 406);
  for (int i = 0; i < 406; ++i) EXPECT_EQ(name_of(rig.param(i)), names[size_t(i)]) << i;
  EXPECT_EQ(rig.dsp.get_nbr_fbt_param(), 28);
  EXPECT_EQ(rig.dsp.use_hp_dsp_mgr().get_nbr_param(), 1);
  EXPECT_EQ(rig.param(VCA).get_val(), 1);
  // The new parameters drive the voices.
  rig.set(CUTOFF, 20000);
  rig.set(VCA + ADSR_SUS_TIME, 256);
  rig.note_on(69);
  const auto x = rig.render(8192);
  EXPECT_NEAR(cents(freq_of(x, 2048, 6000, rig.fs), 440), 0, 3);
  rig.set(VCA, 0);
  const auto y = rig.render(16384);  // the voices' copies follow within 0.1 s
  EXPECT_LT(dsptest::rms(y.data() + 12288, 4096), 1e-6);
}

TEST(SynthCorePitch, BothOscillatorsPlayTheNoteInNormalAndSyncMode) {
  struct Case {
    bool osc_1;
    int mode;
    int note;
  };
  const Case cases[] = {{true, 0, 48}, {true, 0, 69}, {true, 0, 81}, {false, 0, 60}, {false, 0, 76},
                        {true, 1, 64}, {true, 1, 69}, {false, 1, 76}, {false, 1, 88}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "osc " << (c.osc_1 ? 1 : 2) << " mode " << c.mode << " note " << c.note);
    PlayRig rig(c.osc_1, !c.osc_1);
    rig.set_pbk_mode(c.osc_1 ? OSC_1 : OSC_2, c.mode);
    rig.note_on(c.note);
    const auto x = rig.render(16384);
    EXPECT_NEAR(cents(freq_of(x, 4096, 12000, rig.fs), note_to_hz(c.note)), 0, 2);
  }
}

TEST(SynthCorePitch, TranspositionStyleAndSubOscillator) {
  {
    // Master transposition in Normal mode; the fade style in Sync mode.
    PlayRig rig;
    rig.set_pbk_mode(OSC_1, 0);
    rig.set(OSC_1 + MASTER_COARSE, 7);
    rig.set(OSC_1 + 28, 5);  // the slave transposition plays no part in Normal mode
    rig.note_on(62);
    auto x = rig.render(16384);
    EXPECT_NEAR(cents(freq_of(x, 4096, 12000, rig.fs), note_to_hz(69)), 0, 2);
  }
  {
    PlayRig rig;
    rig.set(OSC_1 + SYNC_STYLE, 0);
    rig.note_on(72);
    auto x = rig.render(16384);
    EXPECT_EQ(rig.core.use_voice(0).use_osc(0).get_sync_style(), 0);
    EXPECT_NEAR(cents(freq_of(x, 4096, 12000, rig.fs), note_to_hz(72)), 0, 2);
  }
  for (const double coarse : {0.0, 12.0, -7.0}) {
    SCOPED_TRACE(coarse);
    PlayRig rig(false, false);
    rig.set(SUB_GAIN, 1);
    rig.set(SUB_COARSE, coarse);
    rig.note_on(57);
    const auto sub = rig.render(16384, 5);
    // The keyboard frequency comes from a fast power of two.
    EXPECT_NEAR(cents(freq_of(sub, 4096, 12000, rig.fs), note_to_hz(57 + coarse)), 0, 7);
    EXPECT_GT(dsptest::rms(sub.data() + 4096, 4096), 0.05);
  }
}

TEST(SynthCorePitch, GlideAndPitchBend) {
  PlayRig rig;
  rig.set_pbk_mode(OSC_1, 0);
  rig.set(POLY_MODE, 1);
  rig.set(PORTA, 0.2);
  rig.core.process_block(SUB_BLOCK);
  ASSERT_EQ(rig.core.get_poly_mode(), 1);
  rig.note_on(60);
  rig.render(8192);
  rig.note_on(72);
  const auto x = rig.render(22050);
  // Rises steadily over the portamento time, then stays on the new note.
  double prev = 0;
  for (long w = 0; w < 4; ++w) {
    const double f = freq_of(x, 441 + w * 2205, 2205, rig.fs);
    EXPECT_GT(f, prev * 1.01);
    EXPECT_LT(f, note_to_hz(72) * 0.99);
    prev = f;
  }
  EXPECT_NEAR(cents(freq_of(x, 11025, 11000, rig.fs), note_to_hz(72)), 0, 2);
  EXPECT_EQ(rig.count_active(), 1);
  // Once every key is up, the next note starts on its own pitch.
  rig.note_off(60);
  rig.note_off(72);
  rig.render(2048);
  EXPECT_EQ(rig.count_active(), 0);
  rig.note_on(64);
  const auto y = rig.render(4410);
  EXPECT_NEAR(cents(freq_of(y, 441, 2205, rig.fs), note_to_hz(64)), 0, 2);
  rig.note_off(64);
  rig.render(2048);

  // Bend on channel 0 only; a later note on the channel starts bent.
  rig.set(POLY_MODE, 0);
  rig.set(PORTA, 0);
  rig.render(SUB_BLOCK);
  rig.note_on(69);
  rig.note_on(50, 1, 1);
  rig.core.do_send_midi_pitch_bend(0, 2.0f);
  rig.render(2048);
  const Voice* other = nullptr;
  for (int v = 0; v < 8; ++v) {
    if (rig.core.use_voice(v).get_group_id() == 1) other = &rig.core.use_voice(v);
  }
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->get_pitch_bend(), 0);
  rig.note_off(50, 1);
  rig.render(2048);
  const auto c = rig.render(16384);
  EXPECT_NEAR(cents(freq_of(c, 2048, 12000, rig.fs), note_to_hz(71)), 0, 2);
  rig.note_off(69);
  rig.render(2048);
  rig.note_on(57);
  const auto d = rig.render(16384);
  EXPECT_NEAR(cents(freq_of(d, 2048, 12000, rig.fs), note_to_hz(59)), 0, 2);
}

TEST(SynthCoreModes, PolyLegatoAndMonoWithOverlappingNotes) {
  // The amplifier settles at half level after its attack, so a restart shows.
  const auto setup = [](PlayRig& rig, int mode) {
    rig.set_pbk_mode(OSC_1, 0);
    rig.set(POLY_MODE, mode);
    rig.set(VCA + ADSR_ATK, 0.02);
    rig.set(VCA + ADSR_DCY, 0.1);
    rig.set(VCA + ADSR_SUS_LVL, 0.5);
    rig.core.process_block(SUB_BLOCK);
  };
  const auto keyed = [](PlayRig& rig) {
    std::vector<int> notes;
    for (int v = 0; v < 32; ++v) {
      const Voice& vc = rig.core.use_voice(v);
      if (vc.is_active() && vc.is_key_on()) notes.push_back(vc.get_note_id());
    }
    std::sort(notes.begin(), notes.end());
    return notes;
  };
  {
    PlayRig rig;
    setup(rig, 0);
    rig.note_on(60);
    rig.render(8192);
    rig.note_on(64);
    rig.render(4096);
    EXPECT_EQ(keyed(rig), (std::vector<int>{60, 64}));
    rig.note_off(60);
    rig.render(1024);
    EXPECT_EQ(keyed(rig), (std::vector<int>{64}));
    EXPECT_EQ(rig.count_active(), 1);
  }
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    PlayRig rig;
    setup(rig, mode);
    rig.note_on(60);
    const auto a = rig.render(22050);
    const double settled = PlayRig::peaks(a, 441).back();
    rig.note_on(64);
    const auto b = rig.render(22050);
    EXPECT_EQ(rig.count_active(), 1);
    EXPECT_EQ(keyed(rig), (std::vector<int>{64}));
    EXPECT_NEAR(cents(freq_of(b, 11025, 11000, rig.fs), note_to_hz(64)), 0, 2);
    const double peak = *std::max_element(b.begin(), b.begin() + 4410);
    if (mode == 1) {
      EXPECT_LT(peak, settled * 1.1);  // no restart of the envelope
    } else {
      EXPECT_GT(peak, settled * 1.6);  // restarted
    }
    // Releasing the upper key falls back to the held one.
    rig.note_off(64);
    const auto c = rig.render(22050);
    EXPECT_EQ(keyed(rig), (std::vector<int>{60}));
    EXPECT_NEAR(cents(freq_of(c, 11025, 11000, rig.fs), note_to_hz(60)), 0, 2);
    const double peak_c = *std::max_element(c.begin(), c.begin() + 4410);
    if (mode == 1) {
      EXPECT_LT(peak_c, settled * 1.1);
    } else {
      EXPECT_GT(peak_c, settled * 1.6);
    }
    rig.note_off(60);
    rig.render(2048);
    EXPECT_TRUE(keyed(rig).empty());
  }
  {
    // Mono modes share one keyboard across channels (the key held on channel 1 is played
    // again on channel 2's voice); leaving Poly releases all notes.
    PlayRig rig;
    setup(rig, 0);
    rig.note_on(48);
    rig.render(1024);
    rig.set(POLY_MODE, 2);
    rig.render(SUB_BLOCK);
    EXPECT_TRUE(keyed(rig).empty());
    rig.note_on(60, 1, 1);
    rig.note_on(67, 1, 2);
    rig.render(1024);
    rig.note_off(67, 2);
    rig.render(1024);
    EXPECT_EQ(keyed(rig), (std::vector<int>{60, 60}));
  }
}

TEST(SynthCoreModes, StealingAtFullPolyphonyAndChannelCommands) {
  PlayRig rig;
  rig.core.use_polyphony_param()->set_val(4);
  rig.render(SUB_BLOCK);
  ASSERT_EQ(rig.core.get_polyphony(), 4);
  for (int n : {60, 62, 64, 65}) {
    rig.note_on(n);
    rig.render(512);
  }
  EXPECT_EQ(rig.count_active(), 4);
  int released = -1;
  for (int v = 0; v < 4; ++v) {
    if (rig.core.use_voice(v).get_note_id() == 62) released = v;
  }
  ASSERT_GE(released, 0);
  rig.set(VCA + ADSR_RLS, 4);  // a long release keeps the voice busy
  rig.render(SUB_BLOCK);
  rig.note_off(62);
  rig.render(512);
  EXPECT_TRUE(rig.core.use_voice(released).is_active());
  rig.note_on(67);
  EXPECT_EQ(rig.core.use_voice(released).get_note_id(), 67);
  // A further note steals a held voice; voices above the polyphony never play.
  rig.note_on(69);
  rig.render(512);
  EXPECT_EQ(rig.count_active(), 4);
  for (int v = 4; v < 32; ++v) EXPECT_FALSE(rig.core.use_voice(v).is_active());

  rig.core.do_send_midi_chn_cmd(5, 11, 121, 0);  // another controller does nothing
  EXPECT_EQ(rig.count_active(), 4);
  rig.core.do_send_midi_chn_cmd(5, 11, 123, 0);
  for (int v = 0; v < 4; ++v) EXPECT_FALSE(rig.core.use_voice(v).is_key_on());
  EXPECT_EQ(rig.count_active(), 4);
  rig.core.do_send_midi_chn_cmd(3, 11, 120, 0);
  EXPECT_EQ(rig.count_active(), 0);

  // Lowering the polyphony silences every voice.
  rig.note_on(60);
  rig.note_on(64);
  rig.render(512);
  rig.core.use_polyphony_param()->set_val(2);
  rig.render(SUB_BLOCK);
  EXPECT_EQ(rig.count_active(), 0);
  // Notes and channels outside the MIDI range are ignored.
  rig.core.do_send_midi_note_on(16, 60, 60, 0, 1, false);
  rig.core.do_send_midi_note_on(0, 128, 60, 0, 1, false);
  rig.core.do_send_midi_pitch_bend(-1, 3);
  EXPECT_EQ(rig.count_active(), 0);
}

TEST(SynthCoreVca, AttackAndReleaseTimesOnTheRender) {
  for (const double atk_s : {0.05, 0.2}) {
    SCOPED_TRACE(atk_s);
    PlayRig rig;
    rig.set_pbk_mode(OSC_1, 0);
    const double rls_s = 4 * atk_s;
    rig.set(VCA + ADSR_ATK, atk_s * 2);  // beats at 120 bpm
    rig.set(VCA + ADSR_RLS, rls_s * 2);
    rig.core.process_block(SUB_BLOCK);
    rig.note_on(69);
    const auto a = rig.render(long(rig.fs));
    const auto pa = PlayRig::peaks(a, 44);  // 1 ms windows
    const float top = *std::max_element(pa.begin(), pa.end());
    const long reach = long(std::find_if(pa.begin(), pa.end(), [&](float p) { return p >= 0.97f * top; }) - pa.begin());
    EXPECT_NEAR(reach * 0.001, atk_s, 0.15 * atk_s + 0.002);

    rig.note_off(69);
    const auto r = rig.render(long(rig.fs * rls_s * 2));
    const auto pr = PlayRig::peaks(r, 44);
    const long gone = long(std::find_if(pr.begin(), pr.end(), [&](float p) { return p < 0.01f * top; }) - pr.begin());
    EXPECT_GT(gone * 0.001, 0.6 * rls_s);
    EXPECT_LT(gone * 0.001, 1.05 * rls_s);
    EXPECT_EQ(rig.count_active(), 0);
  }
}

TEST(SynthCoreOversampling, PitchDecimationAndStopBand) {
  // Pitch at twice the rate.
  {
    PlayRig rig;
    rig.core.set_ovrspl(2);
    rig.note_on(76);
    const auto x = rig.render(16384);
    EXPECT_NEAR(cents(freq_of(x, 4096, 12000, rig.fs), note_to_hz(76)), 0, 2);
  }
  // The bus is the voice's oversampled output through the instrument's decimator.
  {
    PlayRig rig;
    rig.core.set_ovrspl(2);
    rig.note_on(64);
    dsp::Downsampler2x<8> ref;
    ref.set_coefs(SynthCore::DOWNSAMPLER_COEF_ARR);
    double max_err = 0;
    for (int b = 0; b < 100; ++b) {
      rig.core.process_block(SUB_BLOCK);
      float pre[2 * SUB_BLOCK];
      for (int i = 0; i < 2 * SUB_BLOCK; ++i) pre[i] = (*rig.bus)[0][i];
      pre[0] += 5e-10f;
      pre[SUB_BLOCK] -= 1e-10f;
      float out[SUB_BLOCK];
      ref.process_block(out, pre, SUB_BLOCK);
      for (int i = 0; i < SUB_BLOCK; ++i) max_err = std::max(max_err, double(std::fabs(out[i] - (*rig.bus)[3][i])));
    }
    EXPECT_LT(max_err, 1e-6);
  }
  // A sub oscillator above the host's half rate does not fold back.
  {
    PlayRig rig(false, false);
    rig.core.set_ovrspl(2);
    rig.set(SUB_GAIN, 1);
    rig.core.do_send_midi_note_on(0, 100, 141.83f, 0, 1, false);
    rig.render(4096);
    std::vector<float> hi;
    std::vector<float> lo;
    for (int b = 0; b < 256; ++b) {
      rig.core.process_block(SUB_BLOCK);
      for (int i = 0; i < 2 * SUB_BLOCK; ++i) hi.push_back((*rig.bus)[2][i]);
      for (int i = 0; i < SUB_BLOCK; ++i) lo.push_back((*rig.bus)[5][i]);
    }
    const double fs2 = 2.0 * rig.fs;
    double f_sub = 0;
    double a_sub = 0;
    for (double f = 29500; f <= 30500; f += 2) {
      const double a = dsptest::tone_amp(hi.data(), long(hi.size()), f, fs2);
      if (a > a_sub) {
        a_sub = a;
        f_sub = f;
      }
    }
    ASSERT_GT(a_sub, 0.1);
    const double folded = dsptest::max_tone_amp(lo.data(), long(lo.size()), rig.fs, rig.fs - f_sub - 10,
                                                rig.fs - f_sub + 10, 2);
    EXPECT_LT(dsptest::to_db(folded / a_sub), -85);
  }
}

TEST(SynthCoreRender, AllVoicesIntoTheBusesWithoutAllocation) {
  PlayRig rig(true, true);
  KbdSpy kbd;
  rig.core.set_gui_kbd_mgr(&kbd);
  rig.core.use_polyphony_param()->set_val(32);
  rig.set(SUB_GAIN, 0.5);
  rig.set(NOISE_GAIN, 0.5);
  rig.set(NOISE_STEREO, 1);
  rig.set(CUTOFF + LFO_DEPTH, 0.5);
  rig.render(SUB_BLOCK);
  ASSERT_EQ(rig.core.get_polyphony(), 32);
  for (const int ovrspl : {1, 2}) {
    SCOPED_TRACE(ovrspl);
    double level = 0;
    {
      zolt::test::AllocCounter counter;
      rig.core.set_ovrspl(ovrspl);  // the instrument changes it on the audio thread
      for (int v = 0; v < 32; ++v) rig.note_on(40 + v, 0.8f);
      for (int b = 0; b < 50; ++b) {
        rig.core.process_block(SUB_BLOCK);
        for (int row = 3; row <= 6; ++row) level += dsptest::rms(&(*rig.bus)[row][0], SUB_BLOCK);
      }
      EXPECT_EQ(rig.count_active(), 32);
      rig.core.do_send_midi_pitch_bend(0, 1);
      for (int v = 0; v < 32; ++v) rig.note_off(40 + v);
      rig.core.process_block(SUB_BLOCK);
      EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_TRUE(rig.core.has_generated_sound());
    EXPECT_GT(level, 1);
    EXPECT_TRUE(std::isfinite(level));
  }
  EXPECT_EQ(kbd.bend, 1);
  rig.core.set_all_notes_off();
  EXPECT_EQ(kbd.all_off, 1);
  rig.core.set_gui_kbd_mgr(nullptr);
  rig.core.set_all_notes_off();
  EXPECT_EQ(kbd.all_off, 1);
}

// The buses hold the sum of the voices' amplified paths and sub rows, the rows what the last
// voice left: a rig playing one note more than another has the other's buses plus its own
// rows, bit for bit, through the attack and the release, in blocks of odd lengths; the other's
// voices rendered alone (two notes against one) and side by side (five against four), at two
// levels of the sub oscillator; a group of four against one of three (four notes against three),
// whose shelves and path filters run in eight lanes against six; and with the last voice closing
// a second group of four (eight notes against seven), whose rows are the ones left, not the
// first group's. The anti-denormal offsets the mixer adds at the first and the middle value of
// a block are left out.
TEST(SynthCoreRender, BusesHoldTheAmplifiedPathsOfEveryVoice) {
  struct Case {
    double sub;
    int nbr_notes;
  };
  const Case cases[] = {{0.5, 2}, {0.05, 2}, {0.5, 4}, {0.05, 4}, {0.5, 5}, {0.05, 5}, {0.5, 8}};
  int cases_run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sub " << c.sub << ", " << c.nbr_notes << " notes");
    // Rig a plays every note, rig b all but the last.
    PlayRig a(true, true);
    PlayRig b(true, true);
    for (PlayRig* r : {&a, &b}) {
      r->set(SUB_GAIN, c.sub);
      r->set(CUTOFF, 5000);
      r->set(VCA + ADSR_ATK, 0.05);
      r->set(VCA + ADSR_RLS, 0.1);
      r->render(SUB_BLOCK);
    }
    for (int k = 0; k < c.nbr_notes; ++k) {
      a.note_on(50 + 5 * k, 0.7f);
      if (k + 1 < c.nbr_notes) b.note_on(50 + 5 * k, 0.7f);
    }
    const long lens[] = {37, 64, 7, 61};
    double level = 0;
    int compared = 0;
    for (int blk = 0; blk < 120; ++blk) {
      if (blk == 60) {
        for (int k = 0; k < c.nbr_notes; ++k) {
          a.note_off(50 + 5 * k);
          b.note_off(50 + 5 * k);
        }
      }
      const long n = lens[blk % 4];
      a.core.process_block(n);
      b.core.process_block(n);
      if (blk < 60) {
        ASSERT_EQ(a.count_active(), c.nbr_notes);
      }
      // Once the last voices have ended, the rows are left as they were.
      if (a.count_active() != b.count_active() + 1) continue;
      ++compared;
      const BusArr& ba = *a.bus;
      const BusArr& bb = *b.bus;
      for (long i = 0; i < n; ++i) {
        if (i == 0 || i == n / 2) continue;
        for (int r = 0; r < 3; ++r) {
          ASSERT_EQ(ba[3 + r][i], bb[3 + r][i] + ba[r][i]) << "bus " << 3 + r << ", block " << blk << ", at " << i;
        }
        level += std::fabs(double(ba[0][i])) + std::fabs(double(ba[2][i]));
      }
    }
    EXPECT_GT(level, 1) << "the last voice sounds";
    EXPECT_GT(compared, 90) << "blocks compared";
    ++cases_run;
  }
  EXPECT_EQ(cases_run, int(std::size(cases)));
}

// Voices of a group, each at its own point of its envelope and at its own level, against each
// note played alone by a rig of its own: the group's buses are its voices' sums in voice order,
// bit for bit, and the ring-modulation row is 1 + the sum of the sub rows s less the product of
// their (1 + s); two, three and four notes (the fourth closing the group), with and without the
// sub oscillator, through a new amplifier level that ramps in, in blocks of odd lengths, with
// the instrument's plain kernels and with its SSE kernels where the processor has them. The
// anti-denormal offsets the mixer adds at the first and the middle value of a block are left
// out, and so is the block in which a note starts (its rig's earlier silent blocks left theirs).
TEST(SynthCoreRender, AGroupsBusesSumItsVoicesRenderedAlone) {
  struct Case {
    double sub;
    int nbr_notes;
  };
  const Case cases[] = {{0.5, 2}, {0.5, 3}, {0.5, 4}, {0, 3}, {0, 4}};
  const bool sse = archi::CpuId::_instance._sse2_flag;
  // The table as the processor chose it, whatever the end of a pass.
  struct SetupAgain {
    bool sse;
    ~SetupAgain() {
      CpuOpt::setup_cpp();
      if (sse) CpuOpt::setup_sse();
    }
  } setup_again{sse};
  for (const bool plain : {true, false}) {
    if (!plain && !sse) continue;
    if (plain) {
      CpuOpt::setup_cpp();
    } else {
      CpuOpt::setup_sse();
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << (plain ? "plain" : "SSE") << ", sub " << c.sub << ", " << c.nbr_notes << " notes");
      PlayRig all(true, true);
      std::vector<std::unique_ptr<PlayRig>> alone;
      for (int k = 0; k < c.nbr_notes; ++k) alone.push_back(std::make_unique<PlayRig>(true, true));
      std::vector<PlayRig*> rigs = {&all};
      for (auto& r : alone) rigs.push_back(r.get());
      for (PlayRig* r : rigs) {
        r->set(SUB_GAIN, c.sub);
        r->set(CUTOFF, 5000);
        r->set(VCA + ADSR_ATK, 0.05);
        r->set(VCA + ADSR_DCY, 0.1);
        r->set(VCA + ADSR_SUS_LVL, 0.5);
        r->render(SUB_BLOCK);
      }
      const long lens[] = {37, 64, 7, 61, 1};
      double level = 0;
      double rm_level = 0;
      for (int blk = 0; blk < 100; ++blk) {
        // One note more every five blocks, each louder than the one before.
        const bool starts = blk % 5 == 0 && blk / 5 < c.nbr_notes;
        if (starts) {
          const int k = blk / 5;
          const int note = 50 + 5 * k;
          const float velo = 0.4f + 0.2f * float(k);
          all.note_on(note, velo);
          alone[size_t(k)]->note_on(note, velo);
        }
        if (blk == 40) {
          for (PlayRig* r : rigs) r->set(VCA, 0.6);
        }
        const long n = lens[blk % 5];
        for (PlayRig* r : rigs) r->core.process_block(n);
        const int playing = std::min(c.nbr_notes, blk / 5 + 1);
        ASSERT_EQ(all.count_active(), playing);
        // A rig whose voice starts still holds offsets of its silent blocks.
        if (starts) continue;
        for (long i = 0; i < n; ++i) {
          if (i == 0 || i == n / 2) continue;
          for (int r = 3; r <= 5; ++r) {
            float sum = 0;
            for (int k = 0; k < playing; ++k) sum += (*alone[size_t(k)]->bus)[r][i];
            ASSERT_EQ((*all.bus)[r][i], sum) << "bus " << r << ", block " << blk << ", at " << i;
            level += std::fabs(double(sum));
          }
          double sub_sum = 0;
          double product = 1;
          for (int k = 0; k < playing; ++k) {
            const double s = (*alone[size_t(k)]->bus)[5][i];
            sub_sum += s;
            product *= 1 + s;
          }
          const double rm = (*all.bus)[6][i];
          ASSERT_NEAR(rm, 1 + sub_sum - product, 1e-5) << "block " << blk << ", at " << i;
          rm_level += std::fabs(rm);
        }
      }
      EXPECT_GT(level, 10) << "the voices sound";
      if (c.sub > 0) {
        EXPECT_GT(rm_level, 1) << "the subs modulate each other";
      }
    }
  }
}

// The voices' parameter copies pass over refreshes whose terms are those of their last value;
// a rig whose copies compute every refresh renders the same, bit for bit: the cutoff through
// its envelope's attack, decay, held sustain (and a new envelope amount there) and release,
// under its LFO, and both, for a chord and a note added while it holds. The cutoff moves, so
// the copies had something to follow.
TEST(SynthCoreRender, VoiceCopiesSkippingStillTermsRenderAsComputingOnes) {
  constexpr int ADSR_AMT = 7;
  struct Case {
    const char* name;
    double env_amount;
    double lfo_depth;
  };
  const Case cases[] = {{"envelope", -0.6, 0}, {"LFO", 0, 0.3}, {"both", 0.5, 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRig skipping(true, true);
    PlayRig computing(true, true);
    for (int v = 0; v < SynthCore::NBR_VOICES; ++v) {
      for (int k = 0; k < Voice::NBR_PHANTOMS; ++k) computing.core.use_voice(v).use_phantom(k).set_still_skip(false);
    }
    for (PlayRig* r : {&skipping, &computing}) {
      r->set(CUTOFF, 2000);
      r->set(CUTOFF + ADSR_AMT, c.env_amount);
      r->set(CUTOFF + ADSR_ATK, 0.1);
      r->set(CUTOFF + ADSR_DCY, 0.2);
      r->set(CUTOFF + ADSR_SUS_LVL, 0.4);
      r->set(CUTOFF + ADSR_SUS_TIME, 256);
      r->set(CUTOFF + ADSR_RLS, 0.2);
      r->set(CUTOFF + LFO_DEPTH, c.lfo_depth);
      r->render(SUB_BLOCK);
      r->note_on(48, 0.9f);
      r->note_on(55, 0.7f);
    }
    std::vector<float> cutoff;
    std::vector<float> a;
    std::vector<float> b;
    const auto play = [&](long frames) {
      for (long f = 0; f < frames; f += 4096) {
        const auto x = skipping.render(4096);
        const auto y = computing.render(4096);
        a.insert(a.end(), x.begin(), x.end());
        b.insert(b.end(), y.begin(), y.end());
        cutoff.push_back(skipping.core.use_voice(0).use_filter(0).use_filter().get_freq());
      }
    };
    play(65536);
    for (PlayRig* r : {&skipping, &computing}) r->set(CUTOFF + ADSR_AMT, c.env_amount + 0.25);  // in the sustain
    play(16384);
    for (PlayRig* r : {&skipping, &computing}) r->note_on(60, 0.8f);
    play(32768);
    for (PlayRig* r : {&skipping, &computing}) {
      for (const int note : {48, 55, 60}) r->note_off(note);
    }
    play(32768);
    ASSERT_EQ(a.size(), b.size());
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
    EXPECT_TRUE(diff.first == a.end()) << "first differs at " << (diff.first - a.begin());
    EXPECT_GT(dsptest::rms(a.data(), long(a.size())), 0.01);
    const auto [lo, hi] = std::minmax_element(cutoff.begin(), cutoff.end());
    EXPECT_GT(*hi / *lo, 1.2f) << "the cutoff moves";
  }
}

// The host turns the sub oscillator down to silence under held notes: from the block of the
// change on, the instrument sounds as if the sub had been at that gain from the start, save the
// path filters' short memory of what the sub fed them, and bit for bit once they have forgotten
// it (their last differences flush to zero within 200 samples). One note renders alone, three and four
// side by side; a gain under the threshold at which the sub stops rendering sounds as a gain of
// 0, bit for bit, whatever the sub's rows held before.
TEST(SynthCoreRender, SubTurnedDownUnderHeldNotesLeavesThePaths) {
  constexpr long HOLD = 4096;
  constexpr long AFTER = 2048;
  constexpr long FADING = 48;  // the filters' memory has fallen below 1e-4 here
  constexpr long FORGOTTEN = 256;
  for (const int nbr_notes : {1, 3, 4}) {
    for (const double low : {0.0, 0.0005}) {
      SCOPED_TRACE(testing::Message() << nbr_notes << " notes, sub turned down to " << low);
      PlayRig turned;
      PlayRig low_all_along;
      PlayRig without;
      turned.set(SUB_GAIN, 0.5);
      low_all_along.set(SUB_GAIN, low);
      without.set(SUB_GAIN, 0);
      for (PlayRig* r : {&turned, &low_all_along, &without}) {
        r->render(SUB_BLOCK);
        for (int k = 0; k < nbr_notes; ++k) r->note_on(45 + 7 * k, 0.8f);
      }
      const auto with_sub = turned.render(HOLD);
      const auto ref_hold = low_all_along.render(HOLD);
      turned.set(SUB_GAIN, low);
      const auto after = turned.render(AFTER);
      const auto ref_after = low_all_along.render(AFTER);
      auto ref_all = ref_hold;
      ref_all.insert(ref_all.end(), ref_after.begin(), ref_after.end());
      const auto silent_sub = without.render(HOLD + AFTER);
      const auto diff = std::mismatch(ref_all.begin(), ref_all.end(), silent_sub.begin());
      EXPECT_TRUE(diff.first == ref_all.end()) << "first differs at " << (diff.first - ref_all.begin())
                                               << ": " << *diff.first << " against " << *diff.second;
      EXPECT_EQ(turned.count_active(), nbr_notes);
      // The sub sounded before the change.
      double before = 0;
      for (long i = HOLD / 2; i < HOLD; ++i)
        before = std::max(before, std::fabs(double(with_sub[size_t(i)] - ref_hold[size_t(i)])));
      EXPECT_GT(before, 0.05);
      double worst = 0;
      long worst_at = 0;
      for (long i = FADING; i < FORGOTTEN; ++i) {
        const double d = std::fabs(double(after[size_t(i)]) - double(ref_after[size_t(i)]));
        if (!(d <= worst)) {
          worst = d;
          worst_at = i;
        }
      }
      EXPECT_LT(worst, 1e-4) << "at " << worst_at << " after the change";
      const auto late = std::mismatch(after.begin() + FORGOTTEN, after.end(), ref_after.begin() + FORGOTTEN);
      EXPECT_TRUE(late.first == after.end())
          << "differs at " << (late.first - after.begin()) << " after the change";
      EXPECT_GT(dsptest::rms(ref_after.data(), AFTER), 0.02) << "the notes still sound";
    }
  }
}

// The amplifier's level on the buses, against a rig at half the level: a level that holds
// scales every sample by itself (twice the other rig's sound throughout), a new level comes in
// as a ramp from the old one (no step from sample to sample, nothing outside the two levels) and,
// once smoothed, holds (the other rig's sound); one voice rendered alone, and five: a group and a
// voice alone.
TEST(SynthCoreVca, HeldLevelScalesTheBusesAndANewLevelRampsIn) {
  for (const int nbr_notes : {1, 5}) {
    SCOPED_TRACE(testing::Message() << nbr_notes << " notes");
    PlayRig full(true, true);
    PlayRig half(true, true);
    for (PlayRig* r : {&full, &half}) {
      r->set(SUB_GAIN, 0.5);
      r->set(VCA, (r == &half) ? 0.5 : 1.0);
      r->render(4096);
      for (int k = 0; k < nbr_notes; ++k) r->note_on(50 + 7 * k, 0.9f);
    }
    // The ratio of the two rigs' sounds at each loud sample (the mixer's anti-denormal offsets at
    // the first and the middle value of a block left out): its range and its largest change
    // between two such samples at most four apart.
    struct Ratios {
      double lo = 1e9;
      double hi = -1e9;
      double jump = 0;
    };
    const auto ratios = [](const std::vector<float>& a, const std::vector<float>& b) {
      double peak = 0;
      for (float x : b) peak = std::max(peak, std::fabs(double(x)));
      Ratios r;
      long last_at = -1;
      double last = 0;
      for (long i = 0; i < long(b.size()); ++i) {
        if (std::fabs(double(b[size_t(i)])) < 0.2 * peak || i % SUB_BLOCK == 0 || i % SUB_BLOCK == SUB_BLOCK / 2) continue;
        const double q = double(a[size_t(i)]) / double(b[size_t(i)]);
        r.lo = std::min(r.lo, q);
        r.hi = std::max(r.hi, q);
        if (last_at >= 0 && i - last_at <= 4) r.jump = std::max(r.jump, std::fabs(q - last));
        last = q;
        last_at = i;
      }
      return r;
    };
    const auto held_b = half.render(2048);
    const Ratios held = ratios(full.render(2048), held_b);
    EXPECT_GT(dsptest::rms(held_b.data(), long(held_b.size())), 0.02);
    EXPECT_NEAR(held.lo, 2, 1e-4);
    EXPECT_NEAR(held.hi, 2, 1e-4);
    full.set(VCA, 0.5);
    const Ratios ramp = ratios(full.render(1024), half.render(1024));
    EXPECT_GT(ramp.lo, 1 - 1e-4);
    EXPECT_LT(ramp.hi, 2 + 1e-4);
    EXPECT_LT(ramp.jump, 0.005);
    full.render(22050);  // the level's smoothing over
    half.render(22050);
    const Ratios after = ratios(full.render(2048), half.render(2048));
    EXPECT_NEAR(after.lo, 1, 1e-4);
    EXPECT_NEAR(after.hi, 1, 1e-4);
  }
}

TEST(SynthCoreVca, EnvelopeKeepsItsCourseWhileOtherParametersMove) {
  // Decay of half a beat to half level, a sustain of one beat, then down to silence: a host
  // that moves a voice-wide parameter by a hair every 512 frames leaves that course alone.
  constexpr long LEN = 88200;  // 2 s
  constexpr long WIN = 441;
  struct Case {
    const char* name;
    int index;  // -1: no automation
    double a;
    double b;
  };
  const Case cases[] = {
      {"none", -1, 0, 0},          {"Osc Spread", 362, 0, 0.001}, {"Osc Balance", 376, 0, 0.001},
      {"VCA", VCA, 1, 0.999},      {"Portamento", PORTA, 0, 0.001}, {"Polyphony Mode", POLY_MODE, 0, 0},
      {"Noise Gain", NOISE_GAIN, 0, 0.001}, {"Cutoff", CUTOFF, 20000, 19990},
  };
  std::vector<float> ref;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRig rig;
    rig.set_pbk_mode(OSC_1, 0);
    rig.set(VCA + ADSR_DCY, 0.5);
    rig.set(VCA + ADSR_SUS_LVL, 0.5);
    rig.set(VCA + ADSR_SUS_TIME, 1);
    rig.core.process_block(SUB_BLOCK);
    rig.note_on(69);
    std::vector<float> x;
    for (long done = 0, blk = 0; done < LEN; done += 512, ++blk) {
      if (c.index >= 0) rig.set(c.index, (blk & 1) ? c.b : c.a);
      const auto part = rig.render(512);
      x.insert(x.end(), part.begin(), part.end());
    }
    const auto p = PlayRig::peaks(x, WIN);
    const float top = *std::max_element(p.begin(), p.end());
    ASSERT_GT(top, 0.1f);
    // Silent by 1.6 s, long after the sustain time ended.
    EXPECT_LT(*std::max_element(p.begin() + 160, p.end()), 0.01f * top);
    if (c.index < 0) {
      ref = p;
      continue;
    }
    ASSERT_EQ(p.size(), ref.size());
    float worst = 0;
    for (size_t w = 0; w < p.size(); ++w) worst = std::max(worst, std::fabs(p[w] - ref[w]));
    EXPECT_LT(worst, 0.03f * top);
  }
}
