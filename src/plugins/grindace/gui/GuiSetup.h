#pragma once
// The editor's skin: every picture and its two fonts (the text boxes' and the smaller one of the
// bands' type names), loaded once, and how each kind of widget is dressed with them (frames,
// box, animation times, hit test, and for the knobs their selection ring and its click zones). The page builders create a widget, dress it here and
// place it with GuiConstants.

#include "direzi/BoundingBoxCustomChecker.h"
#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "grindace/GrindaceSkinPos.h"
#include "rezi/GraphRscMixin.h"

namespace direzi {
class FlipFlop;
class PicLayer;
class PictureAdd;
class PictureMultiply;
class PotInterp;
class PushButton;
class SideClick;
class Spin;
class VuMeterLed;
}  // namespace direzi

class GrindacCtrl;

// A hit test by one fixed rectangle, half-open, in the control's own coordinates; the control's
// own box no longer decides.
class GuiSetup_RectChecker : public direzi::BoundingBoxCustomChecker {
public:
  explicit GuiSetup_RectChecker(const int (&r)[4]) : _rect(r[0], r[1], r[2], r[3]) {}
  bool check_point(const direzi::Coord2D& pos) override {
    return pos._x >= _rect._x1 && pos._x < _rect._x2 && pos._y >= _rect._y1 && pos._y < _rect._y2;
  }

private:
  const direzi::Rect _rect;
};

// The band volume fader's handle column.
class GuiSetup_BandVolCustomChecker : public GuiSetup_RectChecker {
public:
  GuiSetup_BandVolCustomChecker() : GuiSetup_RectChecker(GRINDACE_SKIN_FADER_HIT) {}
};

// The bias knob's slider.
class GuiSetup_BiasCustomChecker : public GuiSetup_RectChecker {
public:
  GuiSetup_BiasCustomChecker() : GuiSetup_RectChecker(GRINDACE_SKIN_BIAS_HIT) {}
};

// The main display below its top 18 rows.
class GuiSetup_GrindacCtrlCustomChecker : public GuiSetup_RectChecker {
public:
  GuiSetup_GrindacCtrlCustomChecker() : GuiSetup_RectChecker(GRINDACE_SKIN_DISPLAY_HIT) {}
};

// Shared by every control that uses them; they never read the control they are attached to.
extern GuiSetup_BandVolCustomChecker GuiSetup_band_vol_custom_checker;
extern GuiSetup_BiasCustomChecker GuiSetup_bias_custom_checker;
extern GuiSetup_GrindacCtrlCustomChecker GuiSetup_grindac_ctrl_custom_checker;
extern direzi::BoundingBoxNullChecker GuiSetup_null_checker;

class GuiSetup : public rezi::GraphRscMixin {
public:
  enum PotType : int {
    POT_PREDISTO = 0,
    POT_PFFREQ,
    POT_PFSHAPE,
    POT_MIX_HP4,
    POT_MIX_HP0,
    POT_TRIM,
    POT_OUT,
    POT_GLOBALMIX,
    POT_BANDLIMIT,
    POT_SHAPE,
    POT_BODY,
    POT_FEEDBACK,
    POT_FEEDFREQ,
    POT_FEEDSPREAD,
    POT_GAIN,
    POT_BIAS,
    POT_ALT,
    POT_NGTRESH,
    POT_NGATTACK,
    POT_NGRELEASE,
    POT_NGAMOUNT,
    POT_MIXER,
    POT_PAN,
    POT_BANDMIX,
    POT_VU,
    POT_VUDYN,
    POT_NBR_ELT
  };
  // The knob table is the skin's own.
  using PotInfo = GrindaceSkinKnob;
  static constexpr int NBR_PIC = 1450;
  static constexpr int FIRST_DISTO_PIC = 1022;
  static constexpr int NBR_STARTUP_PIC = 20;

  static const rezi::GraphRscMixinPicRef _pic_ref_arr[NBR_PIC];
  static const char* const _font_ref_arr_0[2];
  static constexpr const PotInfo (&_pot_info_arr)[POT_NBR_ELT] = GRINDACE_SKIN_KNOBS;

  GuiSetup() = default;
  ~GuiSetup() override = default;

  // 0 when every picture and both fonts were created, -1 at the first that was not (the ones
  // after it are not loaded).
  int load_rsc();
  int do_load_rsc() { return load_rsc(); }

  using rezi::GraphRscMixin::get_pic;
  // A name that was not loaded throws std::invalid_argument naming it.
  const direzi::Picture& get_pic(const char* name_0) const;
  int get_pic_index_checked(const char* name_0) const;

  bool has_select_ctrl(PotType type) const { return _pot_info_arr[type]._sel_frames > 0; }
  direzi::Coord2D get_select_offset(PotType type) const {
    return direzi::Coord2D(_pot_info_arr[type]._sel_x, _pot_info_arr[type]._sel_y);
  }
  void setup_pot(direzi::PotInterp& pot, PotType type) const;
  bool setup_pot(direzi::PotInterp& pot, direzi::SideClick& sel, PotType type) const;
  void setup_side_click(direzi::SideClick& sel, int x, int y, int w, int h, double val) const;

  void setup_pb_menu_disto(direzi::PushButton& pb) const;
  void setup_pb_menu_setup(direzi::PushButton& pb) const;
  void setup_pb_load(direzi::PushButton& pb) const;
  void setup_pb_save(direzi::PushButton& pb) const;
  void setup_pb_disto_family(direzi::PushButton& pb) const;
  void setup_pb_load_success(direzi::PushButton& pb) const;
  void setup_pb(direzi::PushButton& pb) const;
  void setup_pb_all(direzi::PushButton& pb) const;
  void setup_pb_preset(direzi::PushButton& pb, long nbr) const;
  void setup_ff(direzi::FlipFlop& ff) const;
  void setup_ff_mem(direzi::FlipFlop& ff) const;
  void setup_ff_spec_in(direzi::FlipFlop& ff) const;
  void setup_ff_spec_out(direzi::FlipFlop& ff) const;
  void setup_spin_disto(direzi::Spin& spin) const;
  void setup_pl_disto(direzi::PicLayer& pl) const;
  void setup_vu_led_preset(direzi::VuMeterLed& led) const;
  void setup_vu_led_trim(direzi::VuMeterLed& led) const;
  void setup_vl_band_limit(direzi::VuMeterLed& led) const;
  // The start-up picture by the up-time, the display's box and its hit test.
  void setup_gc(GrindacCtrl& gc) const;
  void setup_main_mask(direzi::PicLayer& pl) const;
  void setup_main_mask(direzi::PictureMultiply& pm) const;
  void setup_main_reflect(direzi::PictureAdd& pa) const;
  void setup_tempo_reflect(direzi::PictureAdd& pa) const;
  void setup_tess_reflect(direzi::PictureAdd& pa) const;

  // The start-up picture's index for an up-time in seconds: "screen%02d" of the whole seconds
  // modulo 20.
  int get_startup_pic_index(double up_time) const;

private:
  void setup_frames(direzi::PushButton& pb, const char* first_0, int nbr) const;
  template <class C>
  void setup_top_layer(C& ctrl, int x, int y) const;
};
