/*
 * Checks the building blocks of the plug-in core: change flags, parameters with a normalized value
 * from 0 to 1, pins, plug-in identity, the background container, the parameter registry and the
 * hidden parameter bus. Helper parameters with simple laws count hook calls, so a test sees both
 * the value and whether a hook ran. The registry is empty until parameters are registered by hand
 * or the test product's init runs, and restoring empties it again. Bad input is clamped, ignored
 * or answered with an exception, depending on the entry point.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

#include "mod/CountingNotified.h"
#include "rezi/BkgInterface.h"
#include "rezi/ChunkPluginId.h"
#include "rezi/HPMgr.h"
#include "rezi/MidiModParam.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInfo.h"
#include "rezi/ProgramSlot.h"
#include "test_product/TesttoneBkg.h"
#include "test_product/TesttoneDsp.h"

using namespace rezi;

namespace {

// A parameter with a linear law 0..10 that counts its hook calls, and its MIDI-modulated twin.
class CountingParam : public ParamNamed {
public:
  void get_unit(char* txt, long len) const override { std::snprintf(txt, std::size_t(len), "u"); }
  double denormalize_val(float norm) const override { return 10.0 * norm; }
  float normalize_val(double real) const override { return float(real / 10.0); }
  int nbr_set = 0;
  const char* prefix = "";
  const char* suffix = "";
  mutable int nbr_suffix_calls = 0;

protected:
  void do_set_val() override { ++nbr_set; }
  void do_get_name_prefix(char* txt, long len) const override { std::snprintf(txt, std::size_t(len), "%s", prefix); }
  // This text is put after the name given to init, so it acts as the suffix. The counter shows
  // whether it was asked for at all; it is mutable because the hook is const.
  void do_get_name(char* txt, long len) const override {
    ++nbr_suffix_calls;
    std::snprintf(txt, std::size_t(len), "%s", suffix);
  }
  void do_print_val(char* txt, long len, double real) const override {
    std::snprintf(txt, std::size_t(len), "%.2f", real);
  }
  double do_scan_val(const char* txt, bool& ok) const override {
    double v = 0;
    ok = std::sscanf(txt, "%lf", &v) == 1;
    return v;
  }
};

// Adds the MIDI part to CountingParam and forwards the shared calls to it, so both kinds behave
// alike and the registry tells them apart by type.
class ModParam : public CountingParam, public MidiModParam {
public:
  void get_unit(char* txt, long len) const override { CountingParam::get_unit(txt, len); }
  double denormalize_val(float norm) const override { return CountingParam::denormalize_val(norm); }
  float normalize_val(double real) const override { return CountingParam::normalize_val(real); }
  void get_name(char* txt, long len) const override { CountingParam::get_name(txt, len); }
};

class NumberedParam : public ParamNumbered {
public:
  void get_unit(char*, long) const override {}
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_get_name_prefix(char* txt, long len) const override { std::snprintf(txt, std::size_t(len), "B"); }
  void do_get_name(char* txt, long len) const override { std::snprintf(txt, std::size_t(len), " Gain"); }
  void do_print_val(char*, long, double) const override {}
  double do_scan_val(const char*, bool&) const override { return 0; }
};

using test::CountingNotified;

}  // namespace

TEST(NotificationFlag, SetResetAndCascade) {
  NotificationFlag plain;
  EXPECT_FALSE(plain());
  CountingParam p;
  plain.notify(p);
  EXPECT_TRUE(plain());
  plain.reset();
  EXPECT_FALSE(plain.get_state());

  NotificationFlagCascade lone;
  lone.set();
  EXPECT_TRUE(lone());

  NotificationFlagCascade a;
  NotificationFlag b;
  a.set_notified(&b);
  a.set();
  EXPECT_TRUE(a());
  EXPECT_TRUE(b());
  // A set passes on to the linked flag but a reset does not: b stays raised until it is reset
  // itself.
  a.reset();
  EXPECT_FALSE(a());
  EXPECT_TRUE(b());
}

// A raised flag is taken once; a flag raised by another thread is never lost, and the value
// written before raising it is seen by the taker.
TEST(NotificationFlag, TakeRaisedNeverLosesARaise) {
  std::atomic<bool> flag{false};
  EXPECT_FALSE(take_raised(flag));
  flag.store(true);
  EXPECT_TRUE(take_raised(flag));
  EXPECT_FALSE(take_raised(flag));

  constexpr int N = 20000;
  std::atomic<int> value{0};
  std::thread writer([&] {
    for (int i = 1; i <= N; ++i) {
      // The release store of the flag publishes this relaxed write, so a taker that sees the flag
      // reads this value or a later one.
      value.store(i, std::memory_order_relaxed);
      flag.store(true, std::memory_order_release);
    }
  });
  int seen = 0;
  bool ordered = true;
  // Raises can merge, so seen may jump from 3 to 8, and it may repeat when a value was read before
  // its own raise was taken; hence the test for v >= seen. The loop ends only at N, so losing the
  // last raise would keep it running forever.
  while (seen < N) {
    if (take_raised(flag)) {
      const int v = value.load(std::memory_order_relaxed);
      ordered = ordered && v >= seen;
      seen = v;
    }
  }
  writer.join();
  EXPECT_TRUE(ordered);
  EXPECT_EQ(seen, N);
}

TEST(NormalizedParam, InitSetAndOutsideValues) {
  CountingParam p;
  EXPECT_EQ(p.get_index(), -1);
  // The law runs from 0 to 10, so the real value 2.5 is 0.25 normalized, which also becomes the
  // default. The hook count of 1 after the next set shows that init does not run the hook.
  p.init(2.5, 7, "Cutoff");
  EXPECT_DOUBLE_EQ(p.get_val(), 2.5);
  EXPECT_EQ(p.get_index(), 7);
  EXPECT_FLOAT_EQ(p.get_val_norm(), 0.25f);
  EXPECT_FLOAT_EQ(p.get_default_val_norm(), 0.25f);

  CountingNotified sub;
  p.set_val_norm(0.5f);
  EXPECT_DOUBLE_EQ(p.get_val(), 5.0);
  EXPECT_EQ(p.nbr_set, 1);
  p.set_notified(&sub);
  p.set_val(8.0);
  EXPECT_FLOAT_EQ(p.get_val_norm(), 0.8f);
  EXPECT_EQ(sub.count, 1);

  // Values from outside are clamped and a NaN never reaches the law.
  p.set_val_norm(1.5f);
  EXPECT_DOUBLE_EQ(p.get_val(), 10.0);
  p.set_val_norm(-0.5f);
  EXPECT_DOUBLE_EQ(p.get_val(), 0.0);
  const int before = p.nbr_set;
  p.set_val_norm(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(p.nbr_set, before);
  EXPECT_DOUBLE_EQ(p.get_val(), 0.0);
}

TEST(NormalizedParam, NamesArePrefixBodySuffixCutToTheBuffer) {
  CountingParam p;
  p.init(0, 0, "Cutoff");
  p.prefix = "F1 ";
  p.suffix = " Hz";
  char txt[32];
  p.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "F1 Cutoff Hz");

  // Cleared because the call above has already counted once. Below, three characters and the
  // terminator fill the four bytes, so the suffix must not be fetched.
  p.nbr_suffix_calls = 0;
  char small[4];
  p.get_name(small, sizeof(small));  // the prefix fills it
  EXPECT_STREQ(small, "F1 ");
  EXPECT_EQ(p.nbr_suffix_calls, 0);

  // a long name is kept whole
  const std::string long_name(300, 'n');
  p.init(0, 0, long_name.c_str());
  char big[512];
  p.get_name(big, sizeof(big));
  EXPECT_EQ(std::string(big), "F1 " + long_name + " Hz");

  NumberedParam n;
  EXPECT_EQ(n.get_param_nbr(), -1);  // no number until init
  // Index 3, number 0: numbers count from 0 inside and from 1 in the displayed name, hence B1.
  n.init(0, 3, 0);
  n.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "B1 Gain");
  EXPECT_EQ(n.get_param_nbr(), 0);
}

TEST(NormalizedParam, ReservedPlaceholder) {
  ParamReserved r;
  char txt[16];
  r.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "Reserved");
  r.set_val_norm(0.5f);
  r.print_val(txt, sizeof(txt));
  EXPECT_STREQ(txt, "0.5000");
  struct Case {
    const char* txt;
    bool ok;
    double val;
  };
  // Finite numbers outside 0 to 1 are clamped and still accepted, so 1.5 gives 1.0. Text that is
  // no number, NaN and infinity give ok false and 0.0; infinity is thus refused, not clamped to 1.
  for (const Case& c : {Case{"1.5", true, 1.0}, Case{"0.25", true, 0.25}, Case{"-3", true, 0.0}, Case{"x", false, 0.0},
                        Case{"nan", false, 0.0}, Case{"inf", false, 0.0}}) {
    bool ok = false;
    EXPECT_DOUBLE_EQ(r.scan_val(c.txt, ok), c.val) << c.txt;
    EXPECT_EQ(ok, c.ok) << c.txt;
  }
}

TEST(PinProperty, ChannelsAndNames) {
  PinProperty def;
  EXPECT_EQ(def.get_nbr_chn(), 1);
  EXPECT_EQ(def.get_chn_name(0), "");
  PinProperty two(2);
  two.set_chn_name(0, "Left output");
  two.set_chn_name(1, "Right output");
  // Shrinking keeps the names of the channels that remain, and growing afterwards adds a last
  // channel with an empty name.
  two.set_nbr_chn(1);
  EXPECT_EQ(two.get_chn_name(0), "Left output");
  two.set_nbr_chn(3);
  EXPECT_EQ(two.get_nbr_chn(), 3);
  EXPECT_EQ(two.get_chn_name(2), "");
  EXPECT_THROW(PinProperty(-1), std::length_error);
}

TEST(PluginInfo, OneRecordWithPackedCodes) {
  const PluginInfo& a = PluginInfo::use_instance();
  EXPECT_EQ(&a, &PluginInfo::use_instance());
  auto bytes = [](int64_t fcc) {
    const char s[5] = {char(fcc >> 24), char(fcc >> 16), char(fcc >> 8), char(fcc), 0};
    return std::string(s);
  };
  EXPECT_EQ(bytes(a.company_fcc_id()), "ZoWe");
  EXPECT_EQ(bytes(PluginInfo::make_fcc("ZFBT")), "ZFBT");
  // Version 1.2.3 is packed one byte per part for version_au, 65536 + 512 + 3 = 66051, and as
  // decimal digits for version_int, 123.
  EXPECT_EQ(a.version_au() >> 16, 1);
  EXPECT_EQ((a.version_au() >> 8) & 0xFF, 2);
  EXPECT_EQ(a.version_au() & 0xFF, 3);
  EXPECT_EQ(a.version_int(), 123);
  EXPECT_EQ(a.plugin_path(), a.company_name() + "/" + a.plugin_name());
}

TEST(BkgContainer, ProcessesChildrenInOrder) {
  TesttoneBkg a;
  TesttoneBkg b;
  BkgContainer c;
  c.process();
  c.push(a);
  c.push(b);
  // pop takes off the child pushed last, so only a gets the next pass. The earlier pass over the
  // empty container did nothing.
  c.pop();
  c.process();
  EXPECT_EQ(a.get_nbr_passes(), 1);
  EXPECT_EQ(b.get_nbr_passes(), 0);
  TesttoneDsp dsp;
  c.set_dsp(dsp);
  // restore drops the children but keeps the link to the DSP.
  c.restore();
  EXPECT_EQ(c.get_nbr_children(), 0);
  EXPECT_EQ(c.get_dsp(), &dsp);

  ChunkPluginId id;
  id.set_name(reinterpret_cast<const unsigned char*>("ZFBT"));
  EXPECT_EQ(std::memcmp(id.get_name(), "ZFBT", 4), 0);
}

namespace {

// A bare registry on top of the test product, to register parameters by hand.
class RegistryFixture : public testing::Test {
protected:
  TesttoneDsp dsp;  // not initialised: its registry is empty
  static PluginInternal::ParamSPtr make(bool midi_mod) {
    return PluginInternal::ParamSPtr(midi_mod ? static_cast<NormalizedParamInterface*>(new ModParam)
                                              : new CountingParam);
  }
};

}  // namespace

// An index of -1 takes the next free place; an explicit index is only a check and must equal that
// place. So 2 is accepted as the third registration, then 5 and 0 are refused while 3 is next, and
// a refused call leaves the count at 3.
TEST_F(RegistryFixture, RegistrationOrderAndIndexCheck) {
  dsp.register_param(make(false), -1);
  dsp.register_param(make(true), -1);
  dsp.register_param(make(false), 2);
  EXPECT_EQ(dsp.get_next_param_id(), 3);
  EXPECT_THROW(dsp.register_param(make(false), 5), std::logic_error);
  EXPECT_THROW(dsp.register_param(make(false), 0), std::logic_error);
  EXPECT_EQ(dsp.get_next_param_id(), 3);
  EXPECT_EQ(dsp.use_midi_mod_param(0), nullptr);
  EXPECT_NE(dsp.use_midi_mod_param(1), nullptr);
  EXPECT_THROW(dsp.use_param(3), std::out_of_range);
  EXPECT_THROW(dsp.use_param(-1), std::out_of_range);
  EXPECT_THROW(dsp.use_lfo(0), std::out_of_range);

  for (int i = 0; i < 3; ++i) dsp.use_param(i).set_val_norm(0.1f * float(i + 1));
  ProgramSlot prog;
  // The slot starts with nine values and must come back resized to the three that are registered.
  prog.set_nbr_param(9);
  dsp.do_get_program_parameters(prog);
  ASSERT_EQ(prog.get_nbr_param(), 3);
  EXPECT_FLOAT_EQ(prog.get_param(2), 0.3f);

  dsp.restore_plugin_internal();
  EXPECT_EQ(dsp.get_next_param_id(), 0);
  EXPECT_NO_THROW(dsp.register_param(make(false), 0));
  EXPECT_EQ(dsp.get_pref_path(), "Zolt Werks/Testtone");
}

namespace {

struct RecordingGuiMgr : HPGuiMgrInterface {
  // Not owned. It must be set before the count or a parameter is asked for, since those calls go
  // straight through it.
  HPMainMgrInterface* main = nullptr;
  int nbr_changes = 0;
  int last_index = -1;
  float last_value = -1;
  void set_param(int index, float value) override {
    ++nbr_changes;
    last_index = index;
    last_value = value;
  }
  int get_nbr_param() const override { return main->get_nbr_param(); }
  NormalizedParamInterface& use_param_ref(int i) override { return main->use_param_ref(i); }
  const NormalizedParamInterface& use_param_ref(int i) const override { return main->use_param_ref(i); }
};

}  // namespace

TEST(HiddenParamBus, ChangesReachDspThenGui) {
  TesttoneDsp dsp;
  ASSERT_EQ(dsp.init(), 0);
  HPGuiCmd gui_cmd;
  gui_cmd.set_main_mgr(dsp.use_hp_main_mgr());
  EXPECT_EQ(gui_cmd.get_nbr_param(), dsp.use_hp_dsp_mgr().get_nbr_param());
  EXPECT_EQ(gui_cmd.get_nbr_param(), TesttoneDsp::NBR_HIDDEN);
  EXPECT_EQ(dsp.use_hp_dsp_mgr().use_param_ref(1).get_index(), 1);

  gui_cmd.set_param(1, 0.75f);  // no GUI manager yet: DSP side only
  EXPECT_FLOAT_EQ(dsp.use_hp_main_mgr().use_param_ref(1).get_val_norm(), 0.75f);

  RecordingGuiMgr gui_mgr;
  gui_mgr.main = &dsp.use_hp_main_mgr();
  dsp.use_hp_main_mgr().set_gui_mgr(gui_mgr);
  dsp.use_hp_dsp_cmd().set_param(0, 0.25f);
  EXPECT_EQ(gui_mgr.nbr_changes, 1);
  EXPECT_EQ(gui_mgr.last_index, 0);

  // Indices outside the registry are refused on both sides.
  gui_cmd.set_param(2, 0.5f);
  gui_cmd.set_param(-1, 0.5f);
  EXPECT_EQ(gui_mgr.nbr_changes, 1);
  // set_param drops an outside index in silence, but a reference cannot be given for one, so this
  // call throws. With two hidden parameters the valid indices are 0 and 1.
  EXPECT_THROW(dsp.use_hp_main_mgr().use_param_ref(2), std::out_of_range);

  // Both sides see the same value: clamped to 0..1; a NaN reaches neither.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float sent;
    float seen;
    int nbr_changes;
  };
  // The counts are running totals, so the order of the cases matters: one change came before, 1.5
  // makes it 2, -2.0 makes it 3, and the NaN adds none and leaves the 0.0 of the case before it.
  for (const Case& c : {Case{1.5f, 1.0f, 2}, Case{-2.0f, 0.0f, 3}, Case{nan, 0.0f, 3}}) {
    gui_cmd.set_param(0, c.sent);
    EXPECT_EQ(gui_mgr.nbr_changes, c.nbr_changes) << c.sent;
    EXPECT_EQ(gui_mgr.last_value, c.seen) << c.sent;
    EXPECT_EQ(dsp.use_hp_dsp_mgr().use_param_ref(0).get_val_norm(), c.seen) << c.sent;
  }

  // gui_cmd still holds its link to the main manager, which now has no parameters to report.
  dsp.restore_hp();
  EXPECT_EQ(gui_cmd.get_nbr_param(), 0);
}
