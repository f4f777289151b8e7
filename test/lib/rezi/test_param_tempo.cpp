// The framework's tempo parameter: its law, both text forms the products use, and tempo
// following with and without the host's tempo.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "rezi/NotificationFlag.h"
#include "rezi/ParamTempo.h"
#include "rezi/TimeUnit.h"

namespace {

struct NotifyCounter : rezi::NotifiedInterface {
  int count = 0;
  void notify(rezi::NotifierInterface&) override { ++count; }
};

std::string print(const rezi::ParamTempo& p, double bpm) {
  char txt[32];
  p.print_val(txt, sizeof txt, bpm);
  return txt;
}

TEST(ParamTempo, PrintsEitherTextFormInSevenCharacters) {
  const rezi::ParamTempo two("%.2f");
  const rezi::ParamTempo three("%.3f");
  const rezi::ParamTempo by_default;
  struct Case {
    double bpm;
    const char* two;
    const char* three;
  };
  for (const Case& c : {Case{120, "120.00", "120.000"}, Case{240, "240.00", "240.000"},
                        Case{60, "60.00", "60.000"}, Case{97.12345, "97.12", "97.123"},
                        Case{12345.678, "12345.6", "12345.6"}}) {
    EXPECT_EQ(print(two, c.bpm), c.two) << c.bpm;
    EXPECT_EQ(print(three, c.bpm), c.three) << c.bpm;
    EXPECT_EQ(print(by_default, c.bpm), c.two) << c.bpm;
  }
}

TEST(ParamTempo, NameLawAndScan) {
  rezi::ParamTempo p;
  char txt[16];
  p.get_name(txt, sizeof txt);
  EXPECT_STREQ(txt, "Tempo");
  p.get_unit(txt, sizeof txt);
  EXPECT_STREQ(txt, "BPM");
  EXPECT_EQ(p.denormalize_val(0.5f), 150);
  EXPECT_FLOAT_EQ(p.normalize_val(120), 1.0f / 3);
  struct Case {
    const char* txt;
    bool ok;
    double val;
  };
  for (const Case& c : {Case{"300", true, 240}, Case{"20", true, 60}, Case{" 133.5 bpm", true, 133.5},
                        Case{"fast", false, 0}, Case{"nan", false, 0}}) {
    bool ok = false;
    const double v = p.scan_val(c.txt, ok);
    EXPECT_EQ(ok, c.ok) << c.txt;
    if (c.ok) { EXPECT_EQ(v, c.val) << c.txt; }
  }
}

TEST(ParamTempo, FollowsTheHostOrDrivesTheTimeUnit) {
  NotifyCounter counter;
  rezi::TimeUnit tu;
  rezi::ParamTempo p;
  EXPECT_FALSE(p.can_host_do_tempo());
  p.init(90, 7);  // no effect without the time unit
  EXPECT_EQ(p.get_index(), -1);
  p.init(120, 0, tu);
  EXPECT_EQ(p.get_val(), 120);
  p.set_notified(&counter);

  p.set_val(90);
  EXPECT_EQ(tu.get_tempo(), 90);
  counter.count = 0;

  p.set_can_host_do_tempo(true);
  tu.set_tempo(128);
  p.force_tempo(128);
  EXPECT_EQ(p.get_val(), 128);
  EXPECT_FLOAT_EQ(p.get_val_norm(), p.normalize_val(128));
  EXPECT_EQ(counter.count, 1);
  p.force_tempo(128);
  EXPECT_EQ(counter.count, 1);
  p.force_tempo(128.00005f);
  EXPECT_EQ(p.get_val(), 128);
  EXPECT_EQ(counter.count, 1);
}

// A product whose host always supplies the tempo builds the parameter with the flag set: the
// first forced tempo is taken over without being told.
TEST(ParamTempo, HostTempoFlagAtConstruction) {
  rezi::TimeUnit tu;
  rezi::ParamTempo p("%.3f", true);
  EXPECT_TRUE(p.can_host_do_tempo());
  p.init(120, 0, tu);
  p.force_tempo(100);
  EXPECT_EQ(p.get_val(), 100);
  EXPECT_EQ(tu.get_tempo(), 100);

  rezi::TimeUnit tu2;
  rezi::ParamTempo own;
  own.init(120, 0, tu2);
  own.force_tempo(100);  // the parameter keeps its value and sets the unit back
  EXPECT_EQ(own.get_val(), 120);
  EXPECT_EQ(tu2.get_tempo(), 120);
}

// A host's tempo is folded by octaves into 60..240; one that no folding can bring there is
// ignored.
TEST(ParamTempo, HostTempoIsFoldedIntoTheRange) {
  rezi::TimeUnit tu;
  rezi::ParamTempo p("%.2f", true);
  p.init(120, 0, tu);
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float bpm;
    double expected;
  } cases[] = {{50, 100},  {30, 60},  {7.5f, 60},  {250, 125}, {500, 125}, {480, 240},        {240, 240},
               {60, 60},   {0, 60},   {-10, 60},   {inf, 60},  {-inf, 60}, {std::nanf(""), 60}, {std::ldexp(75.0f, -100), 75}};
  for (const auto& c : cases) {
    p.force_host_tempo(c.bpm);
    EXPECT_EQ(p.get_val(), c.expected) << c.bpm;
    EXPECT_EQ(tu.get_tempo(), c.expected) << c.bpm;
  }
}

}  // namespace
