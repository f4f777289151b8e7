#pragma once
// The editor's fixed layout: where each control and text box sits, the text boxes' sizes, the
// window size, the font and the text colour. The numbers are the skin's (GrindaceSkinPos.h), so
// that the background's wells and labels and the controls placed over them cannot drift apart.

#include <cstdint>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "grindace/GrindaceSkinPos.h"

class GuiConstants {
public:
  enum MiscCtrl : int {
    MISC_CTRL_SETUP_MENU = 0,
    MISC_CTRL_TEMPO_SPIN,
    MISC_CTRL_SPARE_2,
    MISC_CTRL_MAIN_DISPLAY,
    MISC_CTRL_MAIN_MASK,
    MISC_CTRL_MAIN_REFLECT,
    MISC_CTRL_TEMPO_REFLECT,
    MISC_CTRL_TESS_REFLECT,
    MISC_CTRL_SPEC_IN,
    MISC_CTRL_SPEC_OUT,
    MISC_CTRL_TRIM_LED_0,
    MISC_CTRL_TRIM_LED_1,
    MISC_CTRL_TRIM_LED_2,
    MISC_CTRL_OUT_VU,
    MISC_CTRL_LOAD,
    MISC_CTRL_LOAD_SUCCESS,
    MISC_CTRL_SAVE,
    MISC_CTRL_MEM,
    MISC_CTRL_ALL,
    MISC_CTRL_PRESET_0,
    MISC_CTRL_PRESET_11 = MISC_CTRL_PRESET_0 + 11,
    MISC_CTRL_SPARE_31,
    MISC_CTRL_NBR_ELT
  };
  enum MiscTb : int {
    MISC_TB_PARAM_NAME = 0,
    MISC_TB_PARAM_VAL,
    MISC_TB_PARAM_UNIT,
    MISC_TB_RESERVED_3,
    MISC_TB_TESS_0,
    MISC_TB_TESS_1,
    MISC_TB_TESS_2,
    MISC_TB_TEMPO,
    MISC_TB_NBR_ELT
  };
  enum MiscCtrlBand : int {
    MISC_CTRL_BAND_VU = 0,
    MISC_CTRL_BAND_VUDYN,
    MISC_CTRL_BAND_LIMIT_LED,
    MISC_CTRL_BAND_DISTO_MENU,
    MISC_CTRL_BAND_DISTO_PIC,
    MISC_CTRL_BAND_FAMILY_0,
    MISC_CTRL_BAND_FAMILY_1,
    MISC_CTRL_BAND_FAMILY_2,
    MISC_CTRL_BAND_NBR_ELT
  };

  static constexpr int W_TOTAL = GrindaceSkinPos::W_TOTAL;
  static constexpr int H_TOTAL = GrindaceSkinPos::H_TOTAL;
  static constexpr float _band_width = GrindaceSkinPos::BAND_WIDTH;
  static constexpr int DEFAULT_FONT = GrindaceSkinPos::DEFAULT_FONT;
  static constexpr int TYPE_NAME_FONT = GrindaceSkinPos::TYPE_NAME_FONT;
  static constexpr std::uint32_t RED_FONT_COLOR = GrindaceSkinPos::RED_FONT_COLOR;

  static constexpr auto& _param_ctrl_pos_arr = GrindaceSkinPos::PARAM_CTRL_POS;
  static constexpr auto& _hidden_param_ctrl_pos_arr = GrindaceSkinPos::HIDDEN_PARAM_CTRL_POS;
  static constexpr auto& _misc_ctrl_pos_arr = GrindaceSkinPos::MISC_CTRL_POS;
  static constexpr auto& _misc_ctrl_band_pos_arr = GrindaceSkinPos::MISC_CTRL_BAND_POS;
  static constexpr auto& _misc_tb_pos_arr = GrindaceSkinPos::MISC_TB_POS;
  static constexpr auto& _misc_tb_size_arr = GrindaceSkinPos::MISC_TB_SIZE;

  GuiConstants() = delete;

  // The callers pass parameter indices 0 to 99, hidden-parameter indices 0 to 6, enumerators of
  // the types above and bands 0 to 3.
  static direzi::Coord2D get_param_ctrl_pos(long index) { return at(_param_ctrl_pos_arr[index]); }
  static direzi::Coord2D get_hidden_param_ctr_pos(long index) { return at(_hidden_param_ctrl_pos_arr[index]); }
  static direzi::Coord2D get_misc_ctrl_pos(MiscCtrl ctrl) { return at(_misc_ctrl_pos_arr[ctrl]); }
  static direzi::Coord2D get_misc_tb_pos(MiscTb tb) { return at(_misc_tb_pos_arr[tb]); }
  static direzi::Rect get_misc_tb_size(MiscTb tb) {
    return direzi::Rect(0, 0, _misc_tb_size_arr[tb][0], _misc_tb_size_arr[tb][1]);
  }
  // Band b's type-name box: its place and its size.
  static direzi::Coord2D get_band_type_name_pos(long band) {
    return at(GrindaceSkinPos::BAND_TYPE_NAME_POS[band]);
  }
  static direzi::Rect get_band_type_name_size() {
    return direzi::Rect(0, 0, GrindaceSkinPos::BAND_TYPE_NAME_SIZE[0], GrindaceSkinPos::BAND_TYPE_NAME_SIZE[1]);
  }
  // Band 0's entry moved right by the band's offset (b x 133.4 rounded, halves up).
  static direzi::Coord2D get_misc_ctrl_band_pos(MiscCtrlBand ctrl, long band) {
    const direzi::Coord2D p = at(_misc_ctrl_band_pos_arr[ctrl]);
    return direzi::Coord2D(p._x + GrindaceSkinPos::band_offset(int(band)), p._y);
  }

private:
  static direzi::Coord2D at(const int (&xy)[2]) { return direzi::Coord2D(xy[0], xy[1]); }
};
