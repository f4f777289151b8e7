// The first edition's skin tables, window build and numeric display.
#include <ClawmereGui.h>

#include "clawmere/gui/ClawmereSkinPos.h"
#include "direzi/TextBox.h"

namespace {

namespace S = clawmere_skin;

// Row order matters: load() records each name with its row number, and SpinListener adds an offset
// to the row of "sp_04_hnd_00", so the hand pictures have to stay in consecutive rows.
const rezi::GraphRscMixinPicRef PIC_TABLE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "clawmere/gui/ClawmereSkinPics.h"
#undef ZW_PIC
};
// load() passes NBR_PIC as the row count and never looks at the array's own size, so a row added
// or removed without changing the count has to stop the build.
static_assert(sizeof(PIC_TABLE) / sizeof(PIC_TABLE[0]) == ClawmereGui::NBR_PIC);

const char* const FONT_TABLE[ClawmereGui::NBR_FONTS] = {"font_02"};

// Layout of the parameters: 12 global ones, then 7 per band, the type fourth, the solo sixth.
bool is_band_type(int index) { return index >= 12 && (index - 12) % 7 == 3; }
// With 12 global parameters and 7 per band, index 17 gives (17 - 12) % 7 = 5, the first band's
// solo; index 15 gives 3, its type. The lower bound keeps the global parameters out.
bool is_band_solo(int index) { return index >= 12 && (index - 12) % 7 == 5; }

// Callers pass half the width as hot_x, so the box is centred on the point they set afterwards: a
// width of 85 gives 42 and a box from -42 to 42.
void setup_tb(direzi::TextBox& tb, const direzi::FontInterface& font, const char* text_0, bool editable, int hot_x,
              int w) {
  tb.set_font(font);
  tb.set_font_color(16060432);
  tb.set_text(text_0);
  tb.set_editable_flag(editable);
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_text_hot_point(direzi::Coord2D(hot_x, 0));
  tb.set_frame_size(direzi::Coord2D(w, S::EDIT_TB_H));
  tb.set_box(direzi::Rect(-hot_x, 0, hot_x, S::EDIT_TB_H));
}

}  // namespace


const rezi::GraphRscMixinPicRef* ClawmereGui::pic_table() { return PIC_TABLE; }

const char* const* ClawmereGui::font_table() { return FONT_TABLE; }

// The sections come first because they can fail, and a non-zero status leaves before either tree
// is filled. The background splits take the same widths and heights as show_trees(), so each
// control group lies over its own background.
int ClawmereGui::build() {
  const int ret = build_sections();
  if (ret != 0) return ret;
  _bkg_main.set_picture(get_pic("bkg_22_main"));
  _bkg_edit.set_picture(get_pic("bkg_22_edit"));
  _bkg_preset.set_picture(get_pic("bkg_22_preset"));
  _bkg_setup.set_picture(get_pic("bkg_22_setup"));
  _bkg_top.push_back(_bkg_preset, S::PRESETS.w);
  _bkg_top.push_back(_bkg_edit, S::EDIT.w);
  _bkg_top.push_back(_bkg_setup, S::SETUP.w);
  _bkg_bottom.push_back(_bkg_main, S::MAIN_SPLIT_W);
  _bkg_root.push_back(_bkg_top, S::H_TOP);
  _bkg_root.push_back(_bkg_bottom, S::MAIN.h);
  _bkg_root.refresh_coord(direzi::Coord2D(0, 0));
  show_trees(S::PRESETS.w, S::EDIT.w, S::SETUP.w, S::H_TOP, S::MAIN.h);
  return 0;
}

// The band type and solo controls' overlays sit beside them.
bool ClawmereGui::top_layer_hot(int index, direzi::Coord2D& hot) {
  // On false, hot is left untouched and setup_top_layer_pic() keeps the hot spot that came with
  // the picture.
  if (!is_band_type(index) && !is_band_solo(index)) return false;
  hot = is_band_type(index) ? direzi::Coord2D(20, 5) : direzi::Coord2D(5, 20);
  return true;
}

void ClawmereGui::set_num_val_main_tb(direzi::TextBox& tb) const {
  setup_tb(tb, *get_font(0), "12", true, S::EDIT_VAL_W / 2, S::EDIT_VAL_W);
  tb.set_rel_coord(direzi::Coord2D(S::EDIT_VAL_TB.x, S::EDIT_VAL_TB.y));
}

void ClawmereGui::set_num_unit_main_tb(direzi::TextBox& tb) const {
  setup_tb(tb, *get_font(0), "1234567", false, S::EDIT_UNIT_W / 2, S::EDIT_UNIT_W);
  tb.set_rel_coord(direzi::Coord2D(S::EDIT_UNIT_TB.x, S::EDIT_UNIT_TB.y));
}

void ClawmereGui::set_num_unit_name_tb(direzi::TextBox& tb) const {
  setup_tb(tb, *get_font(0), "1234567", false, S::EDIT_NAME_W / 2, S::EDIT_NAME_W);
  tb.set_rel_coord(direzi::Coord2D(S::EDIT_NAME_TB.x, S::EDIT_NAME_TB.y));
}
