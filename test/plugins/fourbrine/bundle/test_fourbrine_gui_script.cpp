// The first edition's editor driven by GUI scripts in the headless host (FourbrineScriptChecks.h).
// The control positions come from the places the panes set their controls at and the sizes
// their skin set-ups give them.
#include <GuiBand.h>
#include <GuiEdit.h>
#include <GuiInfo.h>
#include <GuiModBlock.h>
#include <GuiPath.h>
#include <GuiTempo.h>

#include "fourbrine/gui/FourbrineSkinPos.h"

#define FOURBRINE_SCRIPT_SUITE FourbrineGuiScript
#include "FourbrineScriptChecks.h"

namespace fourbrine_script {

namespace {

namespace S = fourbrine_skin;

Point in(const S::Area& group, int x, int y) { return at(group.x, group.y, x, y); }

}  // namespace

ScriptEdition make_script_edition() {
  ScriptEdition ed{};
  ed.au_bundle = FOURBRINE_AU_BUNDLE;
  ed.vst_bundle = FOURBRINE_VST_BUNDLE;
  // Band knobs have their box centred on their place; band 2's cutoff stands one pixel left of
  // the others'. Band 3's gain fader (box -12..15 x -10..55 about its place) is pressed on its
  // track.
  ed.cutoff_1 = in(S::band(0), GuiBand::CUTOFF_CTRL_X, GuiBand::CUTOFF_CTRL_Y);
  ed.cutoff_2 = in(S::band(1), GuiBand::CUTOFF_CTRL_X - 1, GuiBand::CUTOFF_CTRL_Y);
  ed.gain_3 = in(S::band(2), GuiBand::BAND_GAIN_CTRL_X, GuiBand::BAND_GAIN_CTRL_Y + 20);
  // The expert switch (27 x 9) lies in the expert group, as do the routing flip-flops (15 x 12).
  ed.expert = in(S::EXPERT, GuiTempo::EXPERT_X + 13, GuiTempo::EXPERT_Y + 4);
  ed.route[0] = in(S::EXPERT, GuiPath::SER_GLOBAL_CTRL_X + 7, GuiPath::SER_GLOBAL_CTRL_Y + 6);
  ed.route[1] = in(S::EXPERT, GuiPath::SER_12_CTRL_X + 7, GuiPath::SER_12_CTRL_Y + 6);
  ed.route[2] = in(S::EXPERT, GuiPath::SER_34_CTRL_X + 7, GuiPath::SER_34_CTRL_Y + 6);
  // The routing display's box (-23..25 x -20..21 about its place), less the rows of the mystical
  // text, which differs from one instance to the next.
  const Point path = in(S::EXPERT, GuiPath::PATH_CTRL_X, GuiPath::PATH_CTRL_Y);
  ed.path_x1 = path.x - 23;
  ed.path_x2 = path.x + 25;
  const int text_y1 = S::EXPERT.y + GuiInfo::MYSTICAL_Y, text_y2 = text_y1 + GuiInfo::MYSTICAL_H;
  ed.path_rows = {{path.y - 20, text_y1}, {text_y2, path.y + 21}};
  place_tempo_group<GuiTempo, GuiInfo>(ed, S::TEMPO.x, S::TEMPO.y);
  ed.top_strip = {{"bkg_35_1", 0, 0}, {"bkg_36", S::BKG_TOP_RIGHT.x, 0}};
  ed.scopes = {screen_in(S::EDIT, S::PARAM_SCOPE), screen_in(S::LFO, S::LFO_SCOPE),
               screen_in(S::PARAM_EF, S::EF_SCOPE), screen_in(S::PARAM_ADSR, S::ADSR_SCOPE)};
  // The copy and paste buttons are 11 x 33.
  ed.copy = in(S::EDIT, GuiEdit::COPY_CTRL_X + 5, GuiEdit::COPY_CTRL_Y + 16);
  ed.paste = in(S::EDIT, GuiEdit::PASTE_CTRL_X + 5, GuiEdit::PASTE_CTRL_Y + 16);
  // The presets pane: the store switch (18 x 17 at 3, 39), memory key k (18 x 18 at 3 + 18 k,
  // 20), the bank-load (31 x 18 at 87, 39) and bank-save buttons (2..33 x 16 at 116, 39).
  ed.store = in(S::PRESETS, 3 + 9, 39 + 8);
  ed.key_4 = in(S::PRESETS, 3 + 18 * 3 + 9, 20 + 9);
  ed.bank_load = in(S::PRESETS, 87 + 15, 39 + 9);
  ed.bank_save = in(S::PRESETS, 116 + 17, 39 + 8);
  place_blocks<GuiModBlock>(ed, S::EXPERT.x, S::EXPERT.y);
  return ed;
}

}  // namespace fourbrine_script
