// The stereo feedback mix's groups of four keep the level detectors' coefficients from one
// block to the next: after a change of the sample rate they must be the new rate's.
#include "grindace/FeedbackLine2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "../../lib/rezi/mod/StubDsp.h"
#include "grindace/ParamBandFbk.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

struct alignas(64) RateBufs {
  WorkBufArray arr;
};

// Band 1's feedback at fs (set after construction at the default rate), ducked under a
// louder band input; each granted piece mixed in parts of the lengths of cuts in turn
// (none: whole). Returns the band input after the mix, left then right.
std::vector<float> render(float fs, const std::vector<long>& cuts) {
  rezi::test::StubDsp plugin;
  auto bufs = std::make_unique<RateBufs>();
  auto fbk = std::make_unique<FeedbackLine2>();
  EXPECT_EQ(fbk->init(plugin, bufs->arr), 0);
  fbk->set_sample_freq(fs);
  fbk->set_default_state();
  for (int b = 0; b < 4; ++b) fbk->notify_band_cutoff(5, 20000, b);
  fbk->notify_tone_filter_color(0);
  plugin.use_param(4 * 1 + 0).set_val(1.0);    // amount
  plugin.use_param(4 * 1 + 1).set_val(300.0);  // frequency
  plugin.use_param(4 * 1 + 2).set_val(0.4);    // spread
  const long n = 8000;
  const std::vector<float> in_l = dsptest::noise(n, 11);
  const std::vector<float> in_r = dsptest::noise(n, 12);
  // The feedback quiet under the input, so that the ducking (not its bound of 1) sets its gain.
  std::vector<float> rec_l = dsptest::noise(n, 13);
  std::vector<float> rec_r = dsptest::noise(n, 14);
  for (long i = 0; i < n; ++i) {
    rec_l[size_t(i)] *= 0.2f;
    rec_r[size_t(i)] *= 0.2f;
  }
  std::vector<float> out(size_t(2 * n));
  WorkBufArray& buf = bufs->arr;
  long part_nbr = 0;
  for (long sub = 0; sub < n; sub += 128) {
    fbk->tick();
    const long sub_len = std::min<long>(128, n - sub);
    for (long pos = sub; pos < sub + sub_len;) {
      const long k = fbk->start_block(sub + sub_len - pos);
      float* in_arr[2] = {&buf[14][0], &buf[15][0]};
      for (long i = 0; i < k; ++i) {
        in_arr[0][i] = 0.8f * in_l[size_t(pos + i)];
        in_arr[1][i] = 0.8f * in_r[size_t(pos + i)];
      }
      for (long done = 0; done < k;) {
        const long part = cuts.empty() ? k : std::min(k - done, cuts[size_t(part_nbr++) % cuts.size()]);
        float* part_arr[2] = {in_arr[0] + done, in_arr[1] + done};
        fbk->mix_feedback_stereo(part_arr, part, 1);
        done += part;
      }
      std::copy_n(in_arr[0], k, out.data() + pos);
      std::copy_n(in_arr[1], k, out.data() + n + pos);
      const float* rec_arr[2] = {rec_l.data() + pos, rec_r.data() + pos};
      fbk->read_feedback_stereo(rec_arr, k);
      fbk->end_block(k);
      pos += k;
    }
  }
  return out;
}

}  // namespace

// Parts of eight samples (groups of four, a granted piece's short end on the general road)
// against parts of one to seven (the general road nearly throughout), at rates other than the
// one the line was built at.
TEST(FeedbackLine2RateTest, TheGroupsFollowTheSampleRate) {
  for (float fs : {48000.0f, 96000.0f}) {
    const std::vector<float> whole = render(fs, {8});
    const std::vector<float> parts = render(fs, {1, 2, 3, 5, 7, 6});
    ASSERT_EQ(whole.size(), parts.size());
    EXPECT_EQ(std::memcmp(whole.data(), parts.data(), sizeof(float) * whole.size()), 0) << fs;
    // The feedback is heard: the mix moved the input.
    const std::vector<float> in_l = dsptest::noise(long(whole.size() / 2), 11);
    std::vector<float> moved(in_l.size());
    for (size_t i = 0; i < in_l.size(); ++i) moved[i] = whole[i] - 0.8f * in_l[i];
    EXPECT_GT(dsptest::rms(moved.data() + moved.size() / 2, long(moved.size() / 2)), 1e-3) << fs;
  }
}
