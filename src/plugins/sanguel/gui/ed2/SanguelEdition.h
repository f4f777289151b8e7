#pragma once
// What the second edition gives the editor's shared sources: its skin's geometry (namespace
// sanguel_ed, over SanguelSkinPos2.h), the size of its picture and font tables, the kinds of the
// controls that differ from the first edition (knobs for the mix and the preset fade time),
// GuiConstants, and the declarations of its own control set-ups.

#include <SanguelSkinPos2.h>

#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"

namespace sanguel_ed {

using namespace sanguel_2_skin;

inline constexpr int NBR_PIC = 179;
inline constexpr int NBR_FONTS = 2;
inline constexpr const char* BKG_PIC = "bkg_23";
// The name boxes have no background.
inline constexpr bool NAME_PLATES = false;
inline constexpr Pt MIX_CTRL = MIX_KNOB;
using MixCtrl = direzi::Knob;
using FadeCtrl = direzi::Knob;

}  // namespace sanguel_ed

class GuiConstants {
public:
  static constexpr int W_TOTAL = sanguel_2_skin::W_TOTAL;
  static constexpr int H_TOTAL = sanguel_2_skin::H_TOTAL;
  static constexpr int CG_W_INFO = sanguel_2_skin::CG_INFO.w;
  static constexpr int CG_H_INFO = sanguel_2_skin::CG_INFO.h;
  static constexpr int CG_W_EDIT = sanguel_2_skin::CG_EDIT.w;
  static constexpr int CG_H_EDIT = sanguel_2_skin::CG_EDIT.h;
  static constexpr int CG_W_TEMPO = sanguel_2_skin::CG_TEMPO.w;
  static constexpr int CG_H_TEMPO = sanguel_2_skin::CG_TEMPO.h;
  static constexpr int CG_W_PRESETS = sanguel_2_skin::CG_PRESETS.w;
  static constexpr int CG_H_PRESETS = sanguel_2_skin::CG_PRESETS.h;
  static constexpr int CG_W_EFFECT = sanguel_2_skin::CG_EFFECT.w;
  static constexpr int CG_H_EFFECT = sanguel_2_skin::CG_EFFECT.h;
  static constexpr int CG_W_LFO = sanguel_2_skin::CG_LFO.w;
  static constexpr int CG_H_LFO = sanguel_2_skin::CG_LFO.h;
  static constexpr int CG_W_ENV = sanguel_2_skin::CG_ENV.w;
  static constexpr int CG_H_ENV = sanguel_2_skin::CG_ENV.h;
  static constexpr int CG_W_DLY = sanguel_2_skin::CG_DLY.w;
  static constexpr int CG_H_DLY = sanguel_2_skin::CG_DLY.h;
  static constexpr int DEFAULT_FONT = sanguel_2_skin::DEFAULT_FONT;
  static constexpr int BAR_LCD_FONT = sanguel_2_skin::BAR_LCD_FONT;
};
static_assert(GuiConstants::CG_W_INFO + GuiConstants::CG_W_EDIT + GuiConstants::CG_W_TEMPO + GuiConstants::CG_W_PRESETS ==
              GuiConstants::W_TOTAL);
static_assert(GuiConstants::CG_W_EFFECT + GuiConstants::CG_W_LFO + GuiConstants::CG_W_ENV + GuiConstants::CG_W_DLY ==
              GuiConstants::W_TOTAL);
static_assert(GuiConstants::CG_H_EDIT + GuiConstants::CG_H_EFFECT == GuiConstants::H_TOTAL);

// The edition's own control set-ups: the 97-frame knob, the LED and the two-position selector.
#define SANGUEL_GUI_EDITION_SETUPS         \
  void setup_kn_26(direzi::Knob& knob) const; \
  void setup_ff_18(direzi::FlipFlop& ff) const; \
  void setup_ff_04(direzi::FlipFlop& ff) const;
#define SANGUEL_EFFECT_EDITION_SETUPS
#define SANGUEL_DLY_EDITION_SETUPS
