// The interpolating wrapper's blocks of two, four, six and eight processors, as the factory
// builds them (a compensation gain of their own each), against each processor alone, bit for
// bit: the inner processors run together, and each block comes back scaled by its own wrapper's
// gain.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "grindace/DistoTypeList.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

using disto_type_list::TypeClass;

// N processors of type T through the form for N (the pair's, the quad's, ...), against N more
// each alone, over noise: each at a drive of its own (so a gain of its own), blocks of every
// length modulo 4 from one sample to a few hundred, with a new drive now and then (a ramp, taken
// sample by sample, then whole blocks again).
template <int T, int N>
void expect_blocks_are_each_alone() {
  using W = typename TypeClass<T>::Type;
  std::vector<std::unique_ptr<W>> mod;
  std::vector<std::unique_ptr<W>> ref;
  DistoDspInterface* d[N];
  for (int k = 0; k < N; ++k) {
    mod.push_back(std::make_unique<W>());
    ref.push_back(std::make_unique<W>());
    d[k] = mod.back().get();
  }
  auto set_drive = [&](int k, float drive) {
    for (W* w : {mod[std::size_t(k)].get(), ref[std::size_t(k)].get()}) {
      w->set_sample_freq(44100);
      w->set_bias(0.05f * float(k));
      w->set_additional_parameter(0.1f);
      w->set_pre_gain(drive);
      w->update();
    }
  };
  for (int k = 0; k < N; ++k) set_drive(k, 0.15f + 0.17f * float(k));
  std::vector<float> y[N];
  std::vector<float> r[N];
  for (int k = 0; k < N; ++k) y[k] = r[k] = dsptest::noise(12000, 11 + unsigned(k));
  const long len_arr[] = {1, 2, 3, 5, 8, 13, 64, 7, 130, 4, 6, 9, 71, 12, 10, 3, 256, 11};
  long pos = 0;
  int whole_rounds = 0;
  for (int round = 0; pos + 256 < long(y[0].size()); ++round) {
    if (round % 30 == 29) set_drive(round % N, 0.2f + 0.15f * float(round % 7));
    const long len = len_arr[std::size_t(round) % std::size(len_arr)];
    float* p[N];
    bool whole = true;
    for (int k = 0; k < N; ++k) {
      p[k] = y[k].data() + pos;
      float g = 0;
      whole = whole && d[k]->use_whole_block_inner(g) != nullptr;
    }
    whole_rounds += whole ? 1 : 0;
    if constexpr (N == 2) {
      d[0]->process_block_pair(*d[1], p[0], p[1], len);
    } else if constexpr (N == 4) {
      DistoDspInterface::process_block_quad(d, p, len);
    } else if constexpr (N == 6) {
      DistoDspInterface::process_block_quad_pair(d, p, len);
    } else {
      DistoDspInterface::process_block_octet(d, p, len);
    }
    for (int k = 0; k < N; ++k) ref[std::size_t(k)]->process_block(r[k].data() + pos, len);
    pos += len;
  }
  // Most blocks ran whole, at gains apart from 1 and from each other.
  EXPECT_GT(whole_rounds, 100);
  for (int k = 0; k < N; ++k) {
    EXPECT_NE(mod[std::size_t(k)]->get_gain(), 1.0f) << "processor " << k;
    if (k > 0) {
      EXPECT_NE(mod[std::size_t(k)]->get_gain(), mod[std::size_t(k - 1)]->get_gain()) << "processor " << k;
    }
  }
  for (int k = 0; k < N; ++k) {
    ASSERT_EQ(std::memcmp(y[k].data(), r[k].data(), std::size_t(pos) * sizeof(float)), 0) << "processor " << k;
    EXPECT_GT(dsptest::rms(y[k].data(), pos), 1e-3) << "processor " << k;
  }
}

struct Case {
  const char* name;
  void (*run)();
};

// Pairs of types that are no waveshapers (the inner pair's blocks, then both scaled); the plain
// waveshaper (its inner blocks of several the pairs'), the plain valve, the "3x" valve (its stages
// as lanes) and the "Odd" waveshaper (its shifters side by side), each as four, six and eight.
TEST(WrapperBlockForms, EachBlockTakesItsOwnGainAsEachProcessorAlone) {
  const Case cases[] = {
      {"square 2", &expect_blocks_are_each_alone<18, 2>},  {"bit crush 2", &expect_blocks_are_each_alone<24, 2>},
      {"valve 2", &expect_blocks_are_each_alone<37, 2>},
      {"wshp 4", &expect_blocks_are_each_alone<15, 4>},  {"wshp 6", &expect_blocks_are_each_alone<15, 6>},
      {"wshp 8", &expect_blocks_are_each_alone<15, 8>},  {"valve 4", &expect_blocks_are_each_alone<37, 4>},
      {"valve 6", &expect_blocks_are_each_alone<37, 6>}, {"valve 8", &expect_blocks_are_each_alone<37, 8>},
      {"3x valve 4", &expect_blocks_are_each_alone<74, 4>}, {"3x valve 6", &expect_blocks_are_each_alone<74, 6>},
      {"3x valve 8", &expect_blocks_are_each_alone<74, 8>}, {"odd wshp 4", &expect_blocks_are_each_alone<89, 4>},
      {"odd wshp 6", &expect_blocks_are_each_alone<89, 6>}, {"odd wshp 8", &expect_blocks_are_each_alone<89, 8>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

}  // namespace
