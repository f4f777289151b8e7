// The second edition's editor driven by the same GUI scripts in the headless host
// (FourbrineScriptChecks.h), on Fourbrine AU 2 and Fourbrine VST 2. The control positions come
// from the edition's pane constants and geometry and the hit boxes of its skin set-ups.
#include <GuiBand.h>
#include <GuiEdit.h>
#include <GuiInfo.h>
#include <GuiModBlock.h>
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
