// A breed pair's retune at cutoffs whose sine the polynomial does not give (past its reach, or
// next to a point halfway between two floats): refused, the pair then brought up to date on the
// general road, against the pair that went it alone; at the cutoffs around them, retuned.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fb_lib/DualFilterModule.h"
#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterModule.h"
#include "fb_lib/FilterShape.h"
#include "fb_lib/FilterType.h"

#include "FilterStageRig.h"

namespace {

using fb_lib::FilterBreedSvf;
using fourb_test::stage_noise;

constexpr auto update_pair = fourb_test::update_svf_pair;

// n frames of the fixed signal from `from` on through a breed or a slot.
template <class Filter>
std::vector<float> render_noise(Filter& f, long from, long n) {
  std::vector<float> in(static_cast<size_t>(n));
  std::vector<float> out(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) in[size_t(i)] = stage_noise(from + i);
  if constexpr (requires { f.do_process_block(out.data(), in.data(), n); }) {
    f.do_process_block(out.data(), in.data(), n);
  } else {
    f.process_block(out.data(), in.data(), n);
  }
  return out;
}

// Each channel's render on the first road heard and bit for bit the second road's.
void expect_same_heard(const std::vector<float> (&out)[2][2], const std::string& what) {
  for (int k = 0; k < 2; ++k) {
    double e = 0;
    for (float x : out[0][k]) e += double(x) * x;
    EXPECT_GT(e, 0.01) << what << ", channel " << k;
    ASSERT_EQ(out[0][k].size(), out[1][k].size());
    EXPECT_EQ(0, std::memcmp(out[0][k].data(), out[1][k].data(), out[0][k].size() * sizeof(float)))
        << what << ", channel " << k;
  }
}

TEST(FourbRetuneSine, CutoffsPastThePolynomialGoTheGeneralRoad) {
  struct Case {
    float rate;
    float freq;
    bool retuned;
  };
  const Case cases[] = {
      // The polynomial's sine next to a halfway point at 44101 Hz, and the floats either side.
      {44101, 19276.6836f, false},
      {44101, 19276.6816f, true},
      {44101, 19276.6855f, true},
      // Past the polynomial's reach (an argument above 0.75: 0.4775 times the rate).
      {44100, 0.48f * 44100, false},
      {96000, 0.49f * 96000, false},
      {96000, 0.47f * 96000, true},
      {44100, 1000, true},
  };
  const float reso = 0.3f;
  const float aux = 0.5f;
  for (const Case& cs : cases) {
    for (int nbr_stages : {1, 2}) {
      FilterBreedSvf br[2][2];  // [road][channel]: the retune's first
      std::vector<float> out[2][2];
      for (int road = 0; road < 2; ++road) {
        FilterBreedSvf& l = br[road][0];
        FilterBreedSvf& r = br[road][1];
        for (FilterBreedSvf* b : {&l, &r}) {
          b->do_set_sample_freq(cs.rate);
          b->set_shape(fb_lib::FilterShape_BP);
          b->set_nbr_stages(nbr_stages);
        }
        update_pair(l, r, 2000, reso, aux);
        // A first stretch at the old cutoff, so that the states carry on.
        for (int k = 0; k < 2; ++k) {
          std::vector<float> buf(64);
          for (long i = 0; i < 64; ++i) buf[size_t(i)] = stage_noise(i + 700 * k);
          br[road][k].do_process_block(buf.data(), buf.data(), 64);
        }
        if (road == 0) {
          const bool retuned = FilterBreedSvf::retune_pair(l, r, cs.freq, reso, aux, false);
          EXPECT_EQ(retuned, cs.retuned) << "rate " << cs.rate << " cutoff " << cs.freq << ", " << nbr_stages;
          if (!retuned) update_pair(l, r, cs.freq, reso, aux);
        } else {
          update_pair(l, r, cs.freq, reso, aux);
        }
        for (int k = 0; k < 2; ++k) out[road][k] = render_noise(br[road][k], 64 + 700 * k, 256);
      }
      expect_same_heard(out, "rate " + std::to_string(cs.rate) + " cutoff " + std::to_string(cs.freq) + ", " +
                                 std::to_string(nbr_stages) + " stages");
    }
  }
}

// A band's two slots whose channels run at different rates: the pair's retune refuses them
// (the rates told apart by the breeds), and each channel then brought up to date on its own
// sounds as the pair that went that road alone.
TEST(FourbRetuneSine, SlotsAtTwoRatesAreNotRetunedTogether) {
  using Slot = fb_lib::DualFilterModule<fb_lib::FilterModule>;
  const int type = fb_lib::FilterType_LP_SVF_24;
  Slot s[2][2];  // [road][channel]: the pair's call first
  std::vector<float> out[2][2];
  for (int road = 0; road < 2; ++road) {
    for (int k = 0; k < 2; ++k) {
      Slot& m = s[road][k];
      m.set_sample_freq(k == 0 ? 44100.0f : 48000.0f);
      m.set_type(type);
      m.set_freq_reso_fatness(1000, 0.4f, 0.5f);
      m.update_filter();
      // Past the fade the type change starts, so that the slot is steady.
      std::vector<float> buf(256);
      for (long i = 0; i < 256; ++i) buf[size_t(i)] = stage_noise(i + 900 * k);
      m.process_block(buf.data(), buf.data(), 256);
      ASSERT_NE(m.use_steady_module(), nullptr);
    }
    Slot& l = s[road][0];
    Slot& r = s[road][1];
    for (float f : {1200.0f, 1300.0f}) {
      if (road == 0) {
        EXPECT_FALSE(Slot::set_values_update_pair(l, r, type, f, 0.4f, 0.5f, false));
      }
      EXPECT_TRUE(l.set_values_update(type, f, 0.4f, 0.5f, nullptr));
      EXPECT_TRUE(r.set_values_update(type, f, 0.4f, 0.5f, &l));
    }
    for (int k = 0; k < 2; ++k) out[road][k] = render_noise(s[road][k], 256 + 900 * k, 256);
  }
  expect_same_heard(out, "two rates");
}

// A band's two slots of one active "SVF" type, one of them steady, the other with a change of
// type pending or fading in (as a band's right channel left behind in mono): the pair's call
// refuses them whichever channel it is, and nothing but the slots' values is changed, so that
// the general road that follows (a new type change on the fading one) sounds as it alone.
TEST(FourbRetuneSine, APairWithOneSlotChangingTypeIsNotRetunedTogether) {
  using Slot = fb_lib::DualFilterModule<fb_lib::FilterModule>;
  const int type = fb_lib::FilterType_LP_SVF_24;
  const int other = fb_lib::FilterType_HP_SVF_12;
  for (int moved = 0; moved < 2; ++moved) {
    for (bool fading : {false, true}) {
      Slot s[2][2];  // [road][channel]: the pair's call first
      std::vector<float> out[2][2];
      for (int road = 0; road < 2; ++road) {
        for (int k = 0; k < 2; ++k) {
          Slot& m = s[road][k];
          m.set_type(type);
          m.set_freq_reso_fatness(1000, 0.4f, 0.5f);
          m.update_filter();
          std::vector<float> buf(256);
          for (long i = 0; i < 256; ++i) buf[size_t(i)] = stage_noise(i + 900 * k);
          m.process_block(buf.data(), buf.data(), 256);
          if (k != moved) continue;
          m.set_type(other);
          if (fading) m.process_block(buf.data(), buf.data(), 8);
          ASSERT_EQ(m.is_fading(), fading);
          ASSERT_EQ(m.get_active_index() == 0 ? m.use_module(0).get_type() : m.use_module(1).get_type(), type);
        }
        Slot& l = s[road][0];
        Slot& r = s[road][1];
        if (road == 0) {
          EXPECT_FALSE(Slot::set_values_update_pair(l, r, type, 1200, 0.4f, 0.5f, false))
              << "channel " << moved << (fading ? " fading" : " pending");
        }
        // The general road, as a band's update takes it.
        for (int k = 0; k < 2; ++k) {
          Slot& m = s[road][k];
          if (!m.set_values_update(type, 1200, 0.4f, 0.5f, k == 0 ? nullptr : &l)) {
            m.set_type(type);
            m.set_freq_reso_fatness(1200, 0.4f, 0.5f);
            if (k == 0) {
              m.update_filter();
            } else {
              m.update_filter_like(l);
            }
          }
        }
        for (int k = 0; k < 2; ++k) out[road][k] = render_noise(s[road][k], 256 + 900 * k, 512);
      }
      expect_same_heard(out, "channel " + std::to_string(moved) + (fading ? " fading" : " pending"));
    }
  }
}

}  // namespace
