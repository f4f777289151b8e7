// The render entry's look at the host's input: a block holding a NaN or an infinity anywhere
// reaches the DSP as the guard's copy with that sample as 0; a block of finite samples reaches
// it where the host put it. Stereo blocks of 4 to 8 frames with both channels there take a look
// of their own, the other blocks the general one: the table runs both, sample by sample.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "Vst2TestFixture.h"
#include "rezi/PinProperty.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

using vst2test::Instance;

namespace {

// The test product with a stereo input, copying its input to its output bit for bit and
// keeping the input pointers it was given.
class PassDsp : public TesttoneDsp {
public:
  static inline const float* _seen[2] = {nullptr, nullptr};
  int get_nbr_in_pin() const override { return 1; }
  const rezi::PinProperty& get_input_pin_prop(int) const override { return _stereo_in; }
  void do_process_replacing(float** out, const float** in, long nbr_frames, bool) override {
    for (int c = 0; c < 2; ++c) {
      _seen[c] = in != nullptr ? in[c] : nullptr;
      if (out[c] == nullptr) continue;
      if (_seen[c] != nullptr) {
        std::memcpy(out[c], _seen[c], sizeof(float) * std::size_t(nbr_frames));
      } else {
        std::memset(out[c], 0, sizeof(float) * std::size_t(nbr_frames));
      }
    }
  }

private:
  rezi::PinProperty _stereo_in{2};
};

rezi::ProductDescriptor pass_product() {
  rezi::ProductDescriptor d = rezi::ProductDescriptor::use_instance();
  d.create_dsp = []() -> rezi::DspInterface* { return new PassDsp; };
  return d;
}

AEffect* pass_entry(audioMasterCallback host) {
  static const rezi::ProductDescriptor product = pass_product();
  vst2test::make_test_bundle();
  return rezi::vst2_plugin_main(host, product);
}

class Pass : public Instance {
public:
  Pass() : Instance(pass_entry) {}
};

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

}  // namespace

// Every length from 1 to 12 and 16, every sample of either channel (or of the one channel there
// is) made a NaN, +Inf or -Inf in turn among finite samples that include the largest float, a
// negative zero and a subnormal: the DSP reads the copy, the bad sample as 0 and the others as
// they were. The same blocks all finite are read from the host's buffers.
TEST(Vst2FiniteInput, EveryNonFiniteSampleIsFoundAndOnlyItIsCleared) {
  Pass fx;
  ASSERT_NE(fx.effect(), nullptr);
  fx.start(44100, 16);
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  const float fine[] = {0.25f, std::numeric_limits<float>::max(), -0.0f, 1e-40f, -0.5f, -std::numeric_limits<float>::max()};
  for (const long n : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L, 11L, 12L, 16L}) {
    for (const int present : {3, 1, 2}) {  // bits: which of the two channels the host gives
      SCOPED_TRACE(testing::Message() << "frames " << n << " channels " << present);
      std::vector<float> in[2], out[2];
      for (int c = 0; c < 2; ++c) {
        in[c].resize(std::size_t(n));
        for (long i = 0; i < n; ++i) in[c][std::size_t(i)] = fine[std::size_t(i + 2 * c) % std::size(fine)];
        out[c].assign(std::size_t(n), 1.0f);
      }
      float* ip[2] = {(present & 1) != 0 ? in[0].data() : nullptr, (present & 2) != 0 ? in[1].data() : nullptr};
      float* op[2] = {out[0].data(), out[1].data()};
      const auto check = [&](int bad_c, long bad_i) {
        for (int c = 0; c < 2; ++c) {
          for (long i = 0; i < n; ++i) {
            const float want = ip[c] == nullptr || (c == bad_c && i == bad_i) ? 0.0f : in[c][std::size_t(i)];
            ASSERT_TRUE(same_bits(out[c][std::size_t(i)], want)) << "channel " << c << " frame " << i;
          }
        }
      };
      fx.effect()->processReplacing(fx.effect(), ip, op, VstInt32(n));
      EXPECT_EQ(PassDsp::_seen[0], ip[0]);
      EXPECT_EQ(PassDsp::_seen[1], ip[1]);
      check(-1, -1);
      for (int c = 0; c < 2; ++c) {
        if (ip[c] == nullptr) continue;
        for (long i = 0; i < n; ++i) {
          for (const float b : bad) {
            const float keep = in[c][std::size_t(i)];
            in[c][std::size_t(i)] = b;
            fx.effect()->processReplacing(fx.effect(), ip, op, VstInt32(n));
            in[c][std::size_t(i)] = keep;
            ASSERT_NE(PassDsp::_seen[c], ip[c]) << "a non-finite sample missed: channel " << c << " frame " << i;
            check(c, i);
          }
        }
      }
    }
  }
}
