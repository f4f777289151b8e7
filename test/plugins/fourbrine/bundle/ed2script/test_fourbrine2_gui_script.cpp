// The second edition's editor driven by the same GUI scripts in the headless host
// (FourbrineScriptChecks.h), on Fourbrine AU 2 and Fourbrine VST 2. The control positions come
// from the edition's pane constants and geometry and the hit boxes of its skin set-ups.
#include <GuiBand.h>
#include <GuiEdit.h>
#include <GuiInfo.h>
#include <GuiModBlock.h>
#include <GuiOscilloMgr.h>
#include <GuiPath.h>
#include <GuiTempo.h>

#include "fourbrine/gui/ed2/FourbrineSkinPos2.h"

#define FOURBRINE_SCRIPT_SUITE Fourbrine2GuiScript
#include "FourbrineScriptChecks.h"

namespace fourbrine_script {

namespace {

namespace S = fourbrine_2_skin;

Point in(const S::Area& group, int x, int y) { return at(group.x, group.y, x, y); }

}  // namespace

ScriptEdition make_script_edition() {
  ScriptEdition ed{};
  ed.au_bundle = FOURBRINE_AU_2_BUNDLE;
  ed.vst_bundle = FOURBRINE_VST_2_BUNDLE;
  // Band knobs (the gain is one here) have their boxes about their places.
  ed.cutoff_1 = in(S::band(0), GuiBand::CUTOFF_CTRL_X, GuiBand::CUTOFF_CTRL_Y);
  ed.cutoff_2 = in(S::band(1), GuiBand::CUTOFF_CTRL_X, GuiBand::CUTOFF_CTRL_Y);
  ed.gain_3 = in(S::band(2), GuiBand::BAND_GAIN_CTRL_X, GuiBand::BAND_GAIN_CTRL_Y);
  // The expert switch lies in the tempo group, the routing flip-flops in the expert group; both
  // looks have the box -7..8 x -6..12 about their places.
  ed.expert = in(S::TEMPO, GuiTempo::EXPERT_X, GuiTempo::EXPERT_Y + 3);
  ed.route[0] = in(S::EXPERT, GuiPath::SER_GLOBAL_CTRL_X, GuiPath::SER_GLOBAL_CTRL_Y + 3);
  ed.route[1] = in(S::EXPERT, GuiPath::SER_12_CTRL_X, GuiPath::SER_12_CTRL_Y + 3);
  ed.route[2] = in(S::EXPERT, GuiPath::SER_34_CTRL_X, GuiPath::SER_34_CTRL_Y + 3);
  // The routing display's box (-23..25 x -20..21 about its place), whole: this edition shows no
  // text there.
  const Point path = in(S::EXPERT, GuiPath::PATH_CTRL_X, GuiPath::PATH_CTRL_Y);
  ed.path_x1 = path.x - 23;
  ed.path_x2 = path.x + 25;
  ed.path_rows = {{path.y - 20, path.y + 21}};
  place_tempo_group<GuiTempo, GuiInfo>(ed, S::TEMPO.x, S::TEMPO.y);
  ed.top_strip = {{"bkg_29_1", 0, 0}, {"bkg_30", S::BKG_TOP_RIGHT.x, 0}, {"bkg_31", 0, S::BKG_MAIN.y}};
  ed.scopes = {screen_in(S::EDIT, S::PARAM_SCOPE), screen_in(S::LFO, S::LFO_SCOPE),
               screen_in(S::PARAM_EF, S::EF_SCOPE), screen_in(S::PARAM_ADSR, S::ADSR_SCOPE)};
  // The copy and paste buttons are 36 x 15.
  ed.copy = in(S::EDIT, GuiEdit::COPY_CTRL_X + 18, GuiEdit::COPY_CTRL_Y + 7);
  ed.paste = in(S::EDIT, GuiEdit::PASTE_CTRL_X + 18, GuiEdit::PASTE_CTRL_Y + 7);
  // The presets pane: the store flip-flop (36 x 29 at 69, 21), memory key k (17 x 15 at
  // 4 + 16 (k mod 4), 19 + 16 (k div 4)), the bank-load and bank-save buttons (36 x 15 at 183, 20
  // and 183, 35).
  ed.store = in(S::PRESETS, 69 + 18, 21 + 14);
  ed.key_4 = in(S::PRESETS, 4 + 16 * 3 + 8, 19 + 7);
  ed.bank_load = in(S::PRESETS, 183 + 18, 20 + 7);
  ed.bank_save = in(S::PRESETS, 183 + 18, 35 + 7);
  place_blocks<GuiModBlock>(ed, S::EXPERT.x, S::EXPERT.y);
  return ed;
}

}  // namespace fourbrine_script

namespace {

using fourbrine_script::Point;
using zolt::test::Shot;
using zolt::test::ShotBox;

// The trace's colour, and a pixel near it: the screen's glass lightens the trace a little and
// its edges are antialiased, the screen's fill and graticule stay far darker.
bool is_trace(uint32_t px) {
  const int r = int(px >> 16 & 0xFF), g = int(px >> 8 & 0xFF), b = int(px & 0xFF);
  return g >= 160 && g - r >= 60 && g - b >= 60;
}

struct Trace {
  long pixels = 0;
  int columns = 0;       // columns holding trace pixels
  double last_row = -1;  // mean row of the trace pixels in the box's rightmost columns (the newest)
};

Trace trace_in(const Shot& s, const ShotBox& box) {
  Trace t;
  long rows_sum = 0, rows_n = 0;
  for (int x = box.x; x < box.x + box.w; ++x) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
      if (!is_trace(s.at(x, y))) continue;
      ++n;
      if (x >= box.x + box.w - 8) {
        rows_sum += y - box.y;
        ++rows_n;
      }
    }
    t.pixels += n;
    t.columns += n > 0;
  }
  if (rows_n > 0) t.last_row = double(rows_sum) / double(rows_n);
  return t;
}

}  // namespace

// With noise going through, a click on band 1's cutoff knob (245) selects it: the parameter
// scope, blank before, runs a trace of its value, at the row of that value (the value 1 on
// the top line, 0 on the bottom one), for a low and a high cutoff in both forms.
TEST(Fourbrine2GuiScript, AClickedKnobsValueRunsOnTheParameterScope) {
  using namespace fourbrine_script;
  const ScriptEdition& ed = script_edition();
  const ShotBox box = screen_in(S::EDIT, S::PARAM_SCOPE);
  ASSERT_EQ(box.w, int{GuiOscilloMgr::PARAM_OSCILLO_W});
  ASSERT_EQ(box.h, int{GuiOscilloMgr::PARAM_OSCILLO_H});
  ASSERT_TRUE(is_trace(uint32_t(GuiOscilloMgr::OSCILLO_DRAW_COLOR_R) << 16 |
                       uint32_t(GuiOscilloMgr::OSCILLO_DRAW_COLOR_G) << 8 | uint32_t(GuiOscilloMgr::OSCILLO_DRAW_COLOR_B)));
  ASSERT_FALSE(is_trace(uint32_t(GuiOscilloMgr::OSCILLO_FILL_COLOR_R) << 16 |
                        uint32_t(GuiOscilloMgr::OSCILLO_FILL_COLOR_G) << 8 | uint32_t(GuiOscilloMgr::OSCILLO_FILL_COLOR_B)));
  constexpr int CUTOFF = 245;
  const std::string dir = zolt::test::make_temp_dir("fourbprobe");
  // A dozen refresh periods (1/30 s), each with its audio.
  std::string run;
  for (int k = 0; k < 12; ++k) run += "render 1470\nwait 34\n";
  for (Form form : zolt::fxh::FORMS) {
    double rows[2] = {0, 0};
    const float values[2] = {0.2f, 0.8f};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(std::string(zolt::fxh::form_name(form)) + " " + std::to_string(values[i]));
      auto world = open_world(form);
      zolt::fxh::set_params(*world, {{CUTOFF, values[i]}});
      world->use_input().set_noise(7, 0.5);
      const std::string before = dir + "/before.png", after = dir + "/after.png";
      std::string err;
      ASSERT_TRUE(world->run_gui_script("render 1470\nwait 100\nshot " + before + "\n" + click(ed.cutoff_1) + run +
                                            "shot " + after + "\n",
                                        err))
          << err;
      EXPECT_NEAR(zolt::fxh::param_at(*world, CUTOFF), values[i], 1e-6);
      EXPECT_EQ(trace_in(zolt::test::read_shot(before), box).pixels, 0);
      const Trace t = trace_in(zolt::test::read_shot(after), box);
      EXPECT_GE(t.columns, 6);
      // The renderer's line: 1 pixel below the top, h - 2 pixels for the whole range.
      const double want = 1.5 + double(box.h - 2) * (1.0 - double(values[i]));
      EXPECT_NEAR(t.last_row, want - 0.5, 2.0) << t.pixels << " pixels in " << t.columns << " columns";
      rows[i] = t.last_row;
    }
    EXPECT_GT(rows[0], rows[1] + 20);
  }
}
