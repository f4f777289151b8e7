// Four, three and two bands as one (their gates, then the group's dynamics, distortion and end,
// which writes each band's dry work buffers: begin_dyn_stereo_quad and the rest, the triple's,
// the pair's) against each band alone through its own three steps, bit for bit: the dry buffers
// and the wet paths, on left and right channels that differ, so that a row taken for the other
// channel or band shows.
#include "grindace/BandModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "BandModuleRig.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

using GroupBufs = grtest::BandBufs;
using grtest::same_floats;

struct GroupBand : grtest::RigBand {
  GroupBand(WorkBufArray& bufs, int index) : RigBand(bufs, index) { band.notify_master_vol(1); }
};

}  // namespace

TEST(BandModuleGroupEndTest, BandsAsOneAreEachBandAloneBitForBit) {
  for (const int nb : {4, 3, 2}) {
    SCOPED_TRACE(nb);
    constexpr long len = 6000;
    // Per band, left and right: noise loud enough for the limiters, each of its own.
    std::vector<float> x[8];
    for (int c = 0; c < 8; ++c) {
      x[c] = dsptest::noise(len, 90 + unsigned(c));
      for (float& v : x[c]) v *= 0.5f + 0.4f * float(c);
    }
    auto shared = std::make_unique<GroupBufs>();
    std::unique_ptr<GroupBufs> own[4];
    std::unique_ptr<GroupBand> group[4];
    std::unique_ptr<GroupBand> alone[4];
    for (int k = 0; k < nb; ++k) {
      own[k] = std::make_unique<GroupBufs>();
      group[k] = std::make_unique<GroupBand>(shared->arr, k);
      alone[k] = std::make_unique<GroupBand>(own[k]->arr, k);
    }
    WorkBufArray& s = shared->arr;
    // The groups' wet paths as the DSP lays them out: 14 15 and 16 17, then their upper halves.
    float* const w[8] = {&s[14][0],
                         &s[15][0],
                         &s[16][0],
                         &s[17][0],
                         &s[14][0] + work_buf_len / 2,
                         &s[15][0] + work_buf_len / 2,
                         &s[16][0] + work_buf_len / 2,
                         &s[17][0] + work_buf_len / 2};
    BandModule* bands[4] = {};
    for (int k = 0; k < nb; ++k) bands[k] = &group[k]->band;
    const long len_arr[] = {1, 7, 128, 2, 13, 64, 3, 101, 4, 33, 5, 8};
    long pos = 0;
    for (int round = 0; pos < len; ++round) {
      const long n = std::min(len_arr[round % std::size(len_arr)], len - pos);
      for (int k = 0; k < nb; ++k) {
        WorkBufArray& o = own[k]->arr;
        for (long i = 0; i < n; ++i) {
          const std::size_t at = std::size_t(pos + i);
          for (int c = 0; c < 2; ++c) {
            const float v = x[2 * k + c][at];
            w[2 * k + c][i] = v;
            o[14 + c][std::size_t(i)] = v;
            s[2 + 2 * k + c][std::size_t(i)] = o[2 + 2 * k + c][std::size_t(i)] = 0.5f * v;
          }
          s[0][std::size_t(i)] = o[0][std::size_t(i)] = x[0][at];
          s[1][std::size_t(i)] = o[1][std::size_t(i)] = x[1][at];
        }
        group[k]->band.tick(n);
        alone[k]->band.tick(n);
        ASSERT_TRUE(BandModule::can_pair(group[k]->band, group[k]->band, n));
        group[k]->band.gate_block_stereo(w[2 * k], w[2 * k + 1], &s[0][0], &s[1][0], n);
      }
      BandModule& a = *bands[0];
      BandModule& b = *bands[1];
      if (nb == 4) {
        BandModule::begin_dyn_stereo_quad(bands, w, n);
        BandModule::process_disto_stereo_quad(bands, w, n);
        BandModule::end_block_stereo_quad(bands, w, n);
      } else if (nb == 3) {
        BandModule& c = *bands[2];
        BandModule::begin_dyn_stereo_triple(a, w[0], w[1], b, w[2], w[3], c, w[4], w[5], n);
        BandModule::process_disto_stereo_triple(a, w[0], w[1], b, w[2], w[3], c, w[4], w[5], n);
        BandModule::end_block_stereo_triple(a, w[0], w[1], b, w[2], w[3], c, w[4], w[5], n);
      } else {
        BandModule::begin_dyn_stereo_pair(a, w[0], w[1], b, w[2], w[3], n);
        BandModule::process_disto_stereo_pair(a, w[0], w[1], b, w[2], w[3], n);
        BandModule::end_block_stereo_pair(a, w[0], w[1], b, w[2], w[3], n);
      }
      for (int k = 0; k < nb; ++k) {
        WorkBufArray& o = own[k]->arr;
        BandModule& r = alone[k]->band;
        r.begin_block_stereo(&o[14][0], &o[15][0], &o[0][0], &o[1][0], n);
        r.use_disto().process_block_stereo(&o[14][0], &o[15][0], n);
        r.end_block_stereo(&o[2 + 2 * k][0], &o[3 + 2 * k][0], &o[14][0], &o[15][0], n);
        for (int c = 0; c < 2; ++c) {
          ASSERT_TRUE(same_floats(&s[2 + 2 * k + c][0], &o[2 + 2 * k + c][0], n))
              << "band " << k << " dry " << c << " at " << pos << " of " << n;
          ASSERT_TRUE(same_floats(w[2 * k + c], &o[14 + c][0], n))
              << "band " << k << " wet " << c << " at " << pos << " of " << n;
        }
      }
      pos += n;
    }
  }
}
