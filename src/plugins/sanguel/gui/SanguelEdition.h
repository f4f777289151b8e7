#pragma once
// What the first edition gives the editor's shared sources: its skin's geometry (namespace
// sanguel_ed, over SanguelSkinPos.h), the size of its picture and font tables, the kinds of the
// controls that differ between editions, GuiConstants, and the declarations of its own control
// set-ups. Every edition has a header of this name in its folder.

#include <SanguelSkinPos.h>

#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"

namespace sanguel_ed {

using namespace sanguel_skin;

inline constexpr int NBR_PIC = 107;
inline constexpr int NBR_FONTS = 1;
inline constexpr const char* BKG_PIC = "bkg_26";
// The name box of parameters 1 to 11 shows its plate, "tb_02_00" to "tb_02_10".
inline constexpr bool NAME_PLATES = true;
inline constexpr Pt MIX_CTRL = MIX_FADER;
inline constexpr long TEMPO_COLOR = 0x50A534;
inline constexpr int TEMPO_FONT = 0;
using MixCtrl = direzi::Fader;
using FadeCtrl = direzi::Fader;

}  // namespace sanguel_ed

class GuiConstants {
public:
  static constexpr int W_TOTAL = sanguel_skin::W_TOTAL;
  static constexpr int H_TOTAL = sanguel_skin::H_TOTAL;
  static constexpr int CG_W_INFO = sanguel_skin::CG_INFO.w;
  static constexpr int CG_H_INFO = sanguel_skin::CG_INFO.h;
  static constexpr int CG_W_PRESETS = sanguel_skin::CG_PRESETS.w;
  static constexpr int CG_H_PRESETS = sanguel_skin::CG_PRESETS.h;
  static constexpr int CG_W_TEMPO = sanguel_skin::CG_TEMPO.w;
  static constexpr int CG_H_TEMPO = sanguel_skin::CG_TEMPO.h;
  static constexpr int CG_W_EFFECT = sanguel_skin::CG_EFFECT.w;
  static constexpr int CG_H_EFFECT = sanguel_skin::CG_EFFECT.h;
  static constexpr int CG_W_EDIT = sanguel_skin::CG_EDIT.w;
  static constexpr int CG_H_EDIT = sanguel_skin::CG_EDIT.h;
  static constexpr int CG_W_DLY = sanguel_skin::CG_DLY.w;
  static constexpr int CG_H_DLY = sanguel_skin::CG_DLY.h;
  static constexpr int CG_W_ENV = sanguel_skin::CG_ENV.w;
  static constexpr int CG_H_ENV = sanguel_skin::CG_ENV.h;
  static constexpr int CG_W_LFO = sanguel_skin::CG_LFO.w;
  static constexpr int CG_H_LFO = sanguel_skin::CG_LFO.h;
  static constexpr int DEFAULT_FONT = 0;
};

// The edition's own control set-ups, declared inside SanguelGui, GuiEffect and GuiDly.
#define SANGUEL_GUI_EDITION_SETUPS void setup_kn_28(direzi::Knob& knob) const;
#define SANGUEL_EFFECT_EDITION_SETUPS void setup_fd_13(direzi::Fader& fader);
#define SANGUEL_DLY_EDITION_SETUPS void setup_ff_19(direzi::FlipFlop& ff);
