// The multi-band effect's 608 parameters: indices, names and defaults as the stages register
// them, the modulated-value registry and the LFO-phase messages above the last index.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "FourbrineRig.h"
#include "fourbrine/FullFourbParamBase.h"

namespace {

using fourbrine::FourbrineDsp;
using fourbrine::FullFourbParamBase;
using fourbrine::test::FourbRig;

// The value index of each of the 37 modulated values, in registration (LFO) order.
std::vector<int> modulated_indices() {
  // A modulated value takes 15 consecutive indices: its own, then 14 for its modulation settings.
  // Band 1's gain has 7 to 21 and its pan 22 to 36. With the power switch in front, a band takes 1
  // + 2 * 15 = 31, so band 2's gain is at 38.
  std::vector<int> v;
  for (int b = 0; b < 4; ++b) {
    v.push_back(7 + 31 * b);
    v.push_back(22 + 31 * b);
  }
  for (int b = 0; b < 4; ++b) v.push_back(167 + 15 * b);
  v.push_back(229);
  // The stride is 46 because an unmodulated filter type comes before the three modulated values:
  // band 1's type is at 244 and its values at 245, 260 and 275, then band 2's type is at 290.
  for (int b = 0; b < 4; ++b) {
    for (int k = 0; k < 3; ++k) v.push_back(245 + 46 * b + 15 * k);
  }
  // Here the type is itself modulated, so a band is just 3 * 15 = 45 indices. Band 4's last group
  // starts at 428 + 135 + 30 = 593 and ends at 607, the last parameter.
  for (int b = 0; b < 4; ++b) {
    for (int k = 0; k < 3; ++k) v.push_back(428 + 45 * b + 15 * k);
  }
  // 8 gains and pans, 4 delays, the ratio, 12 filter values and 12 distortion values make 37. The
  // order of the pushes matters, since the tests below take a position in this list as an LFO
  // number.
  return v;
}

TEST(FourbrineLayout, IndicesNamesAndDefaults) {
  FourbRig rig;
  ASSERT_TRUE(rig.init_ok);
  ASSERT_EQ(rig.dsp.get_nbr_param(), 608);
  const struct {
    int index;
    const char* name;
    // A negative value means that only the name is checked.
    double real;
  } cases[] = {
      {0, "Tempo", 120},          {1, "Master Vol", 1},           {2, "Band 12-34", 0},
      {3, "Band 1-2", 0},         {4, "Band 3-4", 0},             {5, "Process Mode", 1},
      {6, "B1 Power", 0},         {7, "B1 Gain", 1},              {8, "B1 Gain LFO Per", -1},
      {12, "B1 Gain LFO Smooth", -1}, {13, "B1 Gain ADSR Src", 0}, {19, "B1 Gain ADSR Rel-T", -1},
      {20, "B1 Gain EF Src", 0},  {21, "B1 Gain EF Amt", 0},      {22, "B1 Pan", 0},
      {37, "B2 Power", 0},        {38, "B2 Gain", 0},             {99, "B4 Power", 0},
      {129, "B4 Pan EF Amt", 0},  {130, "Pb1 src", 0},            {131, "Pb1 atk", 0},
      {132, "Pb1 hld", 0.0625},   {133, "Pb1 rel", 0.25},         {134, "Pb1 sens", 8},
      {135, "Pb1 dens", 0.5},     {160, "Pb6 src", 0},            {166, "Dly Lnk", 0},
      {167, "B1 Dly", 0},         {182, "B2 Dly", 0},             {227, "Frq Lnk", 0},
      {228, "Frq Lnk Mode", 0},   {229, "Frq Lnk Rat", 0},        {243, "Frq Lnk Rat EF Amt", 0},
      {244, "B1 Flt Type", 4},    {245, "B1 Flt Frq", 4000},      {260, "B1 Flt Fat", 0.5},
      {275, "B1 Flt Res", 0.25},  {290, "B2 Flt Type", 4},        {427, "B4 Flt Res EF Amt", 0},
      {428, "B1 Dist Type", 0},   {443, "B1 Dist Lvl", 0},        {458, "B1 Dist Fat", 0},
      {473, "B2 Dist Type", 0},   {607, "B4 Dist Fat EF Amt", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rig.name(c.index), c.name) << c.index;
    if (c.real >= 0) { EXPECT_NEAR(rig.param(c.index).get_val(), c.real, 1e-6) << c.index; }
  }
  // 608 is the first index past the end, so both bounds are probed.
  EXPECT_THROW(rig.dsp.get_param_ref(608), std::out_of_range);
  EXPECT_THROW(rig.dsp.get_param_ref(-1), std::out_of_range);
  char txt[64] = {};
  rig.param(0).print_val(txt, sizeof(txt));
  EXPECT_STREQ(txt, "120.00");
}

// Checks the registry both ways: from a value parameter to its modulated object, and from an LFO
// number to the same object.
TEST(FourbrineLayout, EveryModulatedValueIsRegisteredWithItsLfoInOrder) {
  FourbRig rig;
  const std::vector<int> idx = modulated_indices();
  ASSERT_EQ(idx.size(), 37u);
  ASSERT_EQ(rig.owner->get_nbr_lfo(), 37);
  for (std::size_t i = 0; i < idx.size(); ++i) {
    FullFourbParamBase* f = rig.owner->get_fourb_param(&rig.param(idx[i]));
    ASSERT_NE(f, nullptr) << idx[i];
    EXPECT_EQ(&f->use_value_param(), &rig.param(idx[i])) << idx[i];
    // The cast to the LFO base lets the two addresses be compared as pointers to the same base
    // object.
    EXPECT_EQ(&rig.owner->use_lfo(long(i)), static_cast<rezi::LfoParamBase*>(f)) << idx[i];
  }
  // Switches, types, links and modulation settings find nothing. Index 8 lies inside the group of
  // value 7, so belonging to a group isn't enough: the lookup answers to the value parameter
  // alone.
  for (int i : {0, 1, 5, 6, 8, 21, 99, 130, 166, 227, 228, 244, 290}) {
    EXPECT_EQ(rig.owner->get_fourb_param(&rig.param(i)), nullptr) << i;
  }
}

// A message index of 608 + n addresses LFO n: 608 is band 1's gain, and 644 = 608 + 36 is the last
// LFO, on parameter 593.
TEST(FourbrineLayout, ScalarMessagesSetLfoPhases) {
  FourbRig rig;
  FullFourbParamBase& gain_1 = *rig.owner->get_fourb_param(&rig.param(7));
  FullFourbParamBase& fat_4 = *rig.owner->get_fourb_param(&rig.param(593));
  // A running LFO on both values (an LFO without depth stays at phase 0).
  rig.param(7 + FullFourbParamBase::Index_LFO_DEPTH).set_val_norm(1.0f);
  rig.param(593 + FullFourbParamBase::Index_LFO_DEPTH).set_val_norm(1.0f);
  // The phase is taken at the next tick: a host block of 0 frames ticks without moving it.
  const auto send = [&](int index, float value) {
    rig.dsp.send_scalar_msg(index, value);
    fourbrine::test::Stereo buf(1);
    rig.process(buf, buf, 0);
  };
  send(608, 0.25f);
  EXPECT_FLOAT_EQ(gain_1.get_cur_phase(), 0.25f);
  send(644, 0.5f);
  EXPECT_FLOAT_EQ(fat_4.get_cur_phase(), 0.5f);
  // A full turn wraps to 0. The phase stood at 0.5, so an ignored message would show.
  send(644, 1.0f);
  EXPECT_FLOAT_EQ(fat_4.get_cur_phase(), 0.0f);
  // Outside the LFO indices, and a value that is not a number: nothing changes.
  send(608, std::nanf(""));
  // 645 = 608 + 37 is the first index past the last LFO.
  send(645, 0.75f);
  send(5, 0.75f);
  send(607, 0.75f);
  EXPECT_FLOAT_EQ(gain_1.get_cur_phase(), 0.25f);
  EXPECT_FLOAT_EQ(fat_4.get_cur_phase(), 0.0f);
  // Mode 5 keeps its default, so a message below 608 doesn't write the parameter of that index.
  EXPECT_EQ(rig.param(5).get_val(), 1.0);
}

// After restore() the parameters and LFOs are gone until init() registers them again;
// set_default_state() then follows, as the render at the end needs usable values.
TEST(FourbrineLayout, RestoreAndInitRebuildTheLayout) {
  FourbRig rig;
  rig.dsp.restore();
  EXPECT_EQ(rig.owner->get_nbr_lfo(), 0);
  EXPECT_THROW(rig.dsp.get_param_ref(0), std::out_of_range);
  ASSERT_EQ(rig.dsp.init(), 0);
  rig.dsp.set_default_state();
  // The rig's own construction accounts for the first of the two.
  EXPECT_EQ(rig.host.nbr_init, 2);
  EXPECT_EQ(rig.owner->get_nbr_lfo(), 37);
  EXPECT_EQ(rig.name(0), "Tempo");
  EXPECT_EQ(rig.name(607), "B4 Dist Fat EF Amt");
  // The second registration replaces the first: had it been appended, index 608 would exist.
  EXPECT_THROW(rig.dsp.get_param_ref(608), std::out_of_range);
  for (int i : modulated_indices()) EXPECT_NE(rig.owner->get_fourb_param(&rig.param(i)), nullptr) << i;
  // The rebuilt object renders: band 1 passes a tone after its fade-in.
  fourbrine::test::Stereo in(4096);
  for (long i = 0; i < in.size(); ++i) in.l[std::size_t(i)] = in.r[std::size_t(i)] = 0.5f * float(std::sin(0.1 * double(i)));
  const fourbrine::test::Stereo out = rig.render(in, 256);
  // A sine of amplitude 0.5 has an RMS of about 0.35, so 0.2 leaves a margin; the window starts at
  // frame 2048 to skip the fade-in.
  EXPECT_GT(fourbrine::test::rms(out.l, 2048, 4096), 0.2);
}

TEST(FourbrineLayout, PinsPropertiesAndName) {
  FourbRig rig;
  EXPECT_EQ(rig.dsp.get_nbr_in_pin(), 1);
  EXPECT_EQ(rig.dsp.get_nbr_out_pin(), 1);
  const rezi::PinProperty& in = rig.dsp.get_input_pin_prop(0);
  const rezi::PinProperty& out = rig.dsp.get_output_pin_prop(0);
  EXPECT_EQ(in.get_name(), "Input Main");
  EXPECT_EQ(in.get_nbr_chn(), 2);
  EXPECT_EQ(in.get_chn_name(0), "Left input");
  EXPECT_EQ(in.get_chn_name(1), "Right input");
  EXPECT_EQ(out.get_name(), "Output Main");
  EXPECT_EQ(out.get_chn_name(0), "Left output");
  EXPECT_EQ(out.get_chn_name(1), "Right output");
  EXPECT_EQ(rig.dsp.get_min_sample_freq(), 11025);
  EXPECT_EQ(rig.dsp.get_max_sample_freq(), 384000);
  const struct {
    const char* name;
    // The version is compared exactly, and 1.42f widened to double differs from the double 1.42,
    // hence the conversion in the table.
    double val;
  } props[] = {{"can_mono", 1}, {"can_scaled_val", 0}, {"plugin_version", double(1.42f)}, {"hide_parameters", 0}};
  for (const auto& p : props) EXPECT_EQ(rig.dsp.get_property(p.name), p.val) << p.name;
  EXPECT_EQ(rig.dsp.get_string_property("plugin_name"), "Fourbrine");
  EXPECT_EQ(rig.dsp.get_string_property("manufacturer"), "Zolt Werks");
  EXPECT_EQ(rig.dsp.get_string_property("plugin_category"), "effect");
  EXPECT_EQ(rig.dsp.get_string_property("other"), "");
  EXPECT_EQ(rig.dsp.do_get_bkg(), nullptr);
  EXPECT_EQ(rig.dsp.do_get_serializer(), nullptr);
  EXPECT_EQ(rig.dsp.do_get_converter(), nullptr);
  EXPECT_EQ(rig.dsp.get_program_name(), "");
  rig.dsp.set_program_name("Wide");
  EXPECT_EQ(rig.dsp.get_program_name(), "Wide");
  EXPECT_EQ(rig.dsp.get_host(), &rig.host);
  // Still the single initialisation from the rig: none of the queries above, nor the program name
  // change, caused another.
  EXPECT_EQ(rig.host.nbr_init, 1);
}

}  // namespace
