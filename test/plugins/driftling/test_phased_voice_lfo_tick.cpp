// The tick of a voice's one running LFO: its quick form against the tick that always looks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "DriftlingTestSupport.h"
#include "OneVoiceRig.h"
#include "driftling/PhasedVoice.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

enum { K_GAIN = 0, K_PAN = 1, K_MAN_PH = 11, K_FDBK_LVL = 15, K_FREQ = 23, K_BW = 27 };
// An LFO's period, depth and waveform follow its parameter.
enum { LFO_PER = 1, LFO_AMT = 2, LFO_WF = 3 };

// At 360 beats a minute an LFO's shortest period is 115 frames.
constexpr double TEMPO = 360;
constexpr long FRAMES = 7200;

// One voice's output (left, then right) over FRAMES frames in blocks of the lengths in blocks,
// over and over, with the LFO of parameter k running alone from frame 100 on waveform wf at period
// norm per, its base set at frame 1000 (a glide it runs through, then stands at), at frame 3600
// to its top (a pan at the right side, held, where the LFO only moves on) and at frame 6600 back
// (where the LFO's phase shows); full takes the tick that always looks.
std::vector<float> render(int k, int wf, float per, const std::vector<long>& blocks, bool full) {
  driftling_test::OneVoice rig;
  auto& [dsp, tmp, voice] = rig;
  dsp.set_tempo(float(TEMPO));
  voice.report_tempo_change();
  dsp.update_tempo_lfos();
  voice.clear_buffers();
  dsp.use_param(K_FDBK_LVL).set_val_norm(0.4f);
  dsp.use_param(K_BW).set_val_norm(0.5f);
  dsp.use_param(K_GAIN).set_val_norm(0.5f);
  voice.set_full_ticks(full);
  // Their glides run out first.
  std::vector<float> l(256), r(256);
  const std::vector<float> silence(256, 0.0f);
  for (int i = 0; i < 12; ++i) voice.tick_and_mix(l.data(), r.data(), silence.data(), 256);
  const std::vector<float> in = driftling_test::noise(FRAMES, 17);
  l.assign(std::size_t(FRAMES), 0.0f);
  r.assign(std::size_t(FRAMES), 0.0f);
  int events = 0;
  for (long pos = 0, b = 0; pos < FRAMES; ++b) {
    if (events == 0 && pos >= 100) {
      dsp.use_param(k + LFO_PER).set_val_norm(per);
      dsp.use_param(k + LFO_WF).set_val_norm(float(wf) / 9);
      dsp.use_param(k + LFO_AMT).set_val_norm(0.7f);
      ++events;
    } else if (events == 1 && pos >= 1000) {
      dsp.use_param(k).set_val_norm(0.3f);
      ++events;
    } else if (events == 2 && pos >= 3600) {
      dsp.use_param(k).set_val_norm(1.0f);
      ++events;
    } else if (events == 3 && pos >= 6600) {
      dsp.use_param(k).set_val_norm(0.3f);
      ++events;
    }
    const long n = std::min(blocks[std::size_t(b) % blocks.size()], FRAMES - pos);
    const std::size_t p = std::size_t(pos);
    voice.tick_and_mix(&l[p], &r[p], &in[p], n);
    pos += n;
  }
  EXPECT_EQ(events, 4);
  l.insert(l.end(), r.begin(), r.end());
  return l;
}

// Every waveform on each LFO that has a tick of its own when it runs alone (the pan's, the
// manual phase's, the feedback level's and the band-pass frequency's), at the shortest period
// and a long one, renders bit for bit as with the tick that always looks: in blocks that keep the
// shortest period within a period (64 frames and fewer), take it past one (129, 200) and past two
// at once (256, where the library's remainder takes over), and a noise between its draws (every
// 256 frames) and across them; and in blocks of 8, which reach each period's end and a noise's
// draw just past it or on it.
TEST(PhasedVoiceLfoTick, TheQuickTickOfALoneLfoRendersAsTheOneThatLooks) {
  const struct {
    const char* name;
    int k;
  } lfos[] = {{"pan", K_PAN}, {"manual phase", K_MAN_PH}, {"feedback level", K_FDBK_LVL}, {"frequency", K_FREQ}};
  const struct {
    const char* name;
    std::vector<long> blocks;
  } runs[] = {{"mixed blocks", {8, 8, 3, 256, 8, 129, 1, 8, 200, 8, 64, 129, 8, 8}}, {"blocks of 8", {8}}};
  for (const auto& lfo : lfos) {
    for (int wf = 0; wf < 10; ++wf) {
      for (const float per : {0.0f, 0.5f}) {
        for (const auto& run : runs) {
          const std::vector<long>& blocks = run.blocks;
          SCOPED_TRACE(std::string(lfo.name) + " LFO, waveform " + std::to_string(wf) + ", period " +
                       std::to_string(per) + ", " + run.name);
          const std::vector<float> ref = render(lfo.k, wf, per, blocks, true);
          EXPECT_TRUE(render(lfo.k, wf, per, blocks, false) == ref);
          double sum = 0;
          for (float v : ref) sum += double(v) * double(v);
          EXPECT_GT(sum, 1.0);
        }
      }
    }
  }
}

}  // namespace
