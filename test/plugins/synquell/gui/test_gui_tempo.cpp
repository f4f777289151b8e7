// The tempo section in a built editor: the host's tempo locks it, typed tempos are clamped,
// the unit switches follow the DSP's units.
#include <gtest/gtest.h>

#include "GuiRig.h"
#include "direzi/CtrlGroupItem.h"
#include "rezi/FreqUnit.h"
#include "rezi/TimeUnit.h"
#include <FbtGuiLayout.h>

namespace {

// Covers the tempo section's three links with the DSP and the host: who owns the tempo, how typed
// text becomes a tempo, and how the unit switches mirror the units. The host's answer is changed
// in the rig and takes effect when check_tempo_ctrl() is called. Typed text takes effect when the
// text box gets its custom event, and a unit set in the DSP when the listener's update_value() is
// called.
TEST(GuiTempo, HostTempoTakesTheSpinOutAndLocksTheText) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTempo& t = rig.data()._gui_tempo;
  direzi::CtrlGroupItem& global = rig.gui.use_gui_layout().use_cgi(1);
  EXPECT_TRUE(t.is_spin_shown());
  EXPECT_EQ(t.use_spin().get_group(), &global);
  EXPECT_TRUE(t.use_tb().is_enable());
  rig.host->can_tempo = 1;
  t.check_tempo_ctrl();
  t.check_tempo_ctrl();  // the same answer changes nothing
  EXPECT_FALSE(t.is_spin_shown());
  EXPECT_EQ(t.use_spin().get_group(), nullptr);
  EXPECT_FALSE(t.use_tb().is_enable());
  EXPECT_FALSE(t.use_tb().is_editable());
  EXPECT_EQ(t.use_tb().get_group(), &global);  // the text stays
  // The lock has to be reversible: once the host gives no tempo, the spin and the editing come
  // back.
  rig.host->can_tempo = 0;
  t.check_tempo_ctrl();
  EXPECT_TRUE(t.is_spin_shown());
  EXPECT_TRUE(t.use_tb().is_enable());
  EXPECT_TRUE(t.use_tb().is_editable());
}

TEST(GuiTempo, TypedTemposAreClampedAndBadTextPutsTheTempoBack) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTempo& t = rig.data()._gui_tempo;
  direzi::TextBox& tb = t.use_tb();
  // The first edition shows two decimals.
  rig.gui.use_mcl().set_param(0, rig.dsp.get_param_ref(0).normalize_val(120), 255);
  EXPECT_STREQ(tb.get_text(), "120.00");
  // Typed values are held between 60 and 240. The order of the rows matters, because "fast" is no
  // number and must bring back the 133.5 of the row before it.
  const struct {
    const char* typed;
    double bpm;
    const char* shown;
  } cases[] = {{"300", 240, "240.00"}, {"59", 60, "60.00"}, {"133.5", 133.5, "133.50"}, {"fast", 133.5, "133.50"}};
  for (const auto& c : cases) {
    tb.set_text(c.typed);
    // Setting the text alone enters nothing; this event makes the section read what was typed.
    tb.send_custom_event(2, nullptr);
    EXPECT_NEAR(rig.dsp.get_param_ref(0).get_val(), c.bpm, 1e-3) << c.typed;
    EXPECT_STREQ(tb.get_text(), c.shown) << c.typed;
    // The tempo has to reach the time unit as well as the parameter.
    EXPECT_NEAR(rig.dsp.get_time_unit().get_tempo(), c.bpm, 1e-3) << c.typed;
  }
}

TEST(GuiTempo, UnitFlipFlopsReadAndSetTheUnits) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTempo& t = rig.data()._gui_tempo;
  rezi::TimeUnit& unit = rig.dsp.get_time_unit();
  // The switch has two positions for three units: seconds show as 0, beats and milliseconds both
  // as 1.
  const struct {
    rezi::TimeUnit::UnitType type;
    double shown;
  } cases[] = {{rezi::TimeUnit::UnitType_SEC, 0}, {rezi::TimeUnit::UnitType_BEAT, 1}, {rezi::TimeUnit::UnitType_MS, 1}};
  TempoUnitListener& l = dynamic_cast<TempoUnitListener&>(*t.use_time_unit_ff().get_listener());
  for (const auto& c : cases) {
    unit.set_unit(c.type);
    l.update_value();
    EXPECT_DOUBLE_EQ(t.use_time_unit_ff().get_val(), c.shown) << c.type;
  }
  // Now the other direction: a user's move of the switch has to change the DSP's unit, seen
  // through the reference taken above.
  t.use_time_unit_ff().set_val_user(0, 200);
  EXPECT_EQ(unit.get_unit(), rezi::TimeUnit::UnitType_SEC);
  t.use_time_unit_ff().set_val_user(1, 200);
  EXPECT_EQ(unit.get_unit(), rezi::TimeUnit::UnitType_BEAT);
  t.use_freq_unit_ff().set_val_user(1, 200);
  EXPECT_EQ(rig.dsp.get_freq_unit().get_unit(), rezi::FreqUnit::Unit_NOTE);
  t.use_freq_unit_ff().set_val_user(0, 200);
  EXPECT_EQ(rig.dsp.get_freq_unit().get_unit(), rezi::FreqUnit::Unit_HZ);
}

}  // namespace
