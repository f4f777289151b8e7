// The render's look at the host's tempo: a block whose tempo word is the one of a look that left
// the tempo as it was takes nothing, any other goes through the flags and the conversion. What
// the DSP hears is what a look at every block hears: each valid tempo whose float differs from
// the one taken last (a NaN differs from every tempo, itself included), and nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Vst2TestFixture.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/rezi_vst2cocoa/Vst2Plugin.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

using vst2test::Instance;

namespace {

// The test product, keeping every tempo it is given (a NaN or an infinity reaches the test
// product's own tempo no further).
class TempoDsp : public TesttoneDsp {
public:
  static inline std::vector<float> _heard;
  // What the DSP answers at each block of its tempo reads, and how many blocks asked it.
  static inline bool _within = true;
  static inline int _within_asks = 0;
  bool reads_tempo_within(long /*nbr_frames*/) const override {
    ++_within_asks;
    return _within;
  }
  void set_tempo(float bpm) override {
    _heard.push_back(bpm);
    if (std::isfinite(bpm)) TesttoneDsp::set_tempo(bpm);
  }
};

rezi::ProductDescriptor tempo_product() {
  rezi::ProductDescriptor d = rezi::ProductDescriptor::use_instance();
  d.create_dsp = []() -> rezi::DspInterface* { return new TempoDsp; };
  return d;
}

AEffect* tempo_entry(audioMasterCallback host) {
  static const rezi::ProductDescriptor product = tempo_product();
  vst2test::make_test_bundle();
  return rezi::vst2_plugin_main(host, product);
}

AEffect* asking_tempo_entry(audioMasterCallback host) { return rezi::Vst2Plugin::render_asking(tempo_entry(host)); }

class Tempo : public Instance {
public:
  explicit Tempo(bool asking = false) : Instance(asking ? asking_tempo_entry : tempo_entry) {}
};

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

constexpr double NAN_D = std::numeric_limits<double>::quiet_NaN();
constexpr double INF_D = std::numeric_limits<double>::infinity();

struct Step {
  double host_tempo;
  bool valid;
  bool taken;  // the DSP hears float(host_tempo) at this block
};

void run(const std::vector<Step>& steps) {
  Tempo fx;
  ASSERT_NE(fx.effect(), nullptr);
  fx.start(44100, 8);
  TempoDsp::_heard.clear();
  std::vector<std::vector<float>> out;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(testing::Message() << "block " << i << " tempo " << s.host_tempo << (s.valid ? "" : " (not valid)"));
    fx.set_tempo(s.host_tempo, s.valid);
    fx.render(8, 8, out);
    if (s.taken) {
      ASSERT_EQ(TempoDsp::_heard.size(), 1u);
      EXPECT_TRUE(same_bits(TempoDsp::_heard[0], float(s.host_tempo))) << TempoDsp::_heard[0];
    } else {
      EXPECT_TRUE(TempoDsp::_heard.empty()) << TempoDsp::_heard.size() << " tempi, the first " << TempoDsp::_heard[0];
    }
    TempoDsp::_heard.clear();
  }
}

}  // namespace

// Words that repeat, words of one float, flags that come and go, a NaN that stays (taken again at
// every block, and kept from the look only once a tempo that is a number comes), zeros of either
// sign and an infinity.
TEST(Vst2TempoWord, TheDspHearsEachNewTempoOnceAndNothingElse) {
  run({{120, true, true},
       {120, true, false},
       {120.000001, true, false},  // the same float, another word
       {120, true, false},
       {60, false, false},
       {120, false, false},
       {90, false, false},
       {90, true, true},
       {NAN_D, true, true},
       {NAN_D, true, true},
       {NAN_D, false, false},
       {120, false, false},
       {NAN_D, true, true},
       {120, true, true},
       {120, true, false},
       {NAN_D, false, false},
       {0.0, true, true},
       {-0.0, true, false},
       {0.0, true, false},
       {INF_D, true, true},
       {INF_D, true, false},
       {-INF_D, true, true},
       {75.5, true, true},
       {75.5, true, false}});
}

// The first block's tempo against the tempo the plug-in starts with (0), with no word kept yet
// but that one's.
TEST(Vst2TempoWord, TheFirstBlocksTempoIsTakenWhereItIsNew) {
  const Step firsts[] = {{0.0, true, false},   {-0.0, true, false}, {0.0, false, false}, {120, false, false},
                         {NAN_D, false, false}, {NAN_D, true, true}, {120, true, true},   {1e-300, true, false}};
  for (const Step& first : firsts) {
    SCOPED_TRACE(first.host_tempo);
    run({first, {first.host_tempo, first.valid, first.taken && std::isnan(first.host_tempo)}, {98, true, true}});
  }
}

// The entry's look at the DSP's tempo reads: the default entry asks the host at every block
// without asking the DSP first, the asking one asks the host at the blocks the DSP says yes to,
// through the record's entry and through the accumulating one. Each block brings a new tempo,
// which the DSP hears at each block the host is asked.
TEST(Vst2TempoWord, TheHostIsAskedAtTheBlocksTheEntryTakesTheDspToReadTheTempo) {
  struct Case {
    bool asking;
    bool within;
    bool accumulating;
    bool asks_host;
  };
  const Case cases[] = {{false, false, false, true}, {true, true, false, true}, {true, false, false, false},
                        {false, false, true, true},  {true, true, true, true},   {true, false, true, false}};
  constexpr int BLOCKS = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "asking " << c.asking << " within " << c.within << " accumulating "
                                    << c.accumulating);
    TempoDsp::_within = c.within;
    {
      Tempo fx(c.asking);
      ASSERT_NE(fx.effect(), nullptr);
      fx.start(44100, 8);
      TempoDsp::_heard.clear();
      TempoDsp::_within_asks = 0;
      const long asks_before = fx.time_asks();
      std::vector<float> in(8, 0.25f), out_l(8, 0.0f), out_r(8, 0.0f);
      float* ins[2] = {in.data(), in.data()};
      float* outs[2] = {out_l.data(), out_r.data()};
      for (int b = 0; b < BLOCKS; ++b) {
        fx.set_tempo(100.0 + b);
        if (c.accumulating) {
          fx.effect()->process(fx.effect(), ins, outs, 8);
        } else {
          fx.effect()->processReplacing(fx.effect(), ins, outs, 8);
        }
      }
      EXPECT_EQ(TempoDsp::_within_asks, c.asking ? BLOCKS : 0);
      EXPECT_EQ(fx.time_asks() - asks_before, c.asks_host ? BLOCKS : 0);
      std::vector<float> expected;
      if (c.asks_host) expected = {100.0f, 101.0f, 102.0f, 103.0f};
      EXPECT_EQ(TempoDsp::_heard, expected);
    }
    TempoDsp::_within = true;
  }
}
