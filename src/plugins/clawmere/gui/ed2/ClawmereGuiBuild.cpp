// The second edition's skin tables, window build, band backgrounds and numeric display.
#include <ClawmereGui.h>

#include "clawmere/gui/ed2/ClawmereSkinPos2.h"
#include "direzi/TextBox.h"

namespace {

namespace S = clawmere_2_skin;

// Each ZW_PIC row of the included list becomes one table entry, in the list's order.
const rezi::GraphRscMixinPicRef PIC_TABLE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "clawmere/gui/ed2/ClawmereSkinPics2.h"
#undef ZW_PIC
};
// The header's picture count and window size are written by hand; these checks stop the build when
// the picture list or the skin geometry changes without them.
static_assert(sizeof(PIC_TABLE) / sizeof(PIC_TABLE[0]) == ClawmereGui::NBR_PIC);
static_assert(ClawmereGui::W_TOTAL == S::W_TOTAL && ClawmereGui::H_TOTAL == S::H_TOTAL);

const char* const FONT_TABLE[ClawmereGui::NBR_FONTS] = {"font_03", "font_04"};

// The band panels' backgrounds and the replacements of bands 1 to 3.
const char* const BAND_PIC[4] = {"bkg_24_band1", "bkg_24_band2", "bkg_24_band3", "bkg_24_band4"};
// Indexed by band - 1, as band 0 has no replacement.
const char* const TIP_PIC[3] = {"bkg_24_tip1", "bkg_24_tip2pc", "bkg_24_tip3"};

struct TbSetup {
  const char* text_0;
  bool editable;
  long colour;
  int w, h;
  int hot_x;
  S::Pt at;
};

// Places the text's hot point at s.at and shifts the hit box left by the same hot_x. The name box
// has hot_x 45 and x 59, so its box runs from -45 to 45 and covers 14 to 104 in its group. hit_w
// may differ from the frame width. A null font only skips the font call.
void setup_tb(direzi::TextBox& tb, const direzi::FontInterface* font, const TbSetup& s, int hit_w) {
  if (font != nullptr) tb.set_font(*font);
  tb.set_editable_flag(s.editable);
  tb.set_text(s.text_0);
  tb.set_font_color(s.colour);
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_frame_size(direzi::Coord2D(s.w, s.h));
  tb.set_text_hot_point(direzi::Coord2D(s.hot_x, 0));
  tb.set_box(direzi::Rect(-s.hot_x, 0, hit_w - s.hot_x, s.h));
  tb.set_rel_coord(direzi::Coord2D(s.at.x, s.at.y));
}

constexpr long DARK_INK = (16L << 16) | (24L << 8) | 8L;
constexpr long NAME_INK = (136L << 16) | (200L << 8) | 48L;

}  // namespace

const rezi::GraphRscMixinPicRef* ClawmereGui::pic_table() { return PIC_TABLE; }

const char* const* ClawmereGui::font_table() { return FONT_TABLE; }

// A failure in the sections is returned before any background is set up.
int ClawmereGui::build() {
  const int ret = build_sections();
  if (ret != 0) return ret;
  _bkg_top.set_picture(get_pic("bkg_24_top"));
  _bkg_master.set_picture(get_pic("bkg_24_master"));
  for (int k = 0; k < 3; ++k) _bkg_tip[k].set_picture(get_pic(TIP_PIC[k]));
  for (int b = 0; b < 4; ++b) _bkg_band[b].set_picture(get_pic(BAND_PIC[b]));
  _bkg_edit.set_picture(get_pic("bkg_24_edit"));
  _bkg_presets.set_picture(get_pic("bkg_24_presets"));
  _bkg_info.set_picture(get_pic("bkg_24_info"));

  // The second argument is the item's size along the split, so each split's sizes must add up to
  // its own extent: 239 + 117 + 253 = 609 for the top row, 115 + 114 + 114 + 119 = 462 for the
  // bands, 53 + 229 = 282 for the root.
  _bkg_top_row.push_back(_bkg_presets, S::PRESETS.w);
  _bkg_top_row.push_back(_bkg_edit, S::EDIT.w);
  _bkg_top_row.push_back(_bkg_info, S::INFO.w);
  // Pushing the bands in order makes a band's number its position in the row, which the later
  // swaps rely on.
  for (int b = 0; b < 4; ++b) _bkg_band_row.push_back(_bkg_band[b], S::BAND_W[b]);
  _bkg_band_area.push_back(_bkg_top, S::BAND_TOP.h);
  _bkg_band_area.push_back(_bkg_band_row, S::BAND_ROW_H);
  _bkg_main_row.push_back(_bkg_master, S::MASTER.w);
  _bkg_main_row.push_back(_bkg_band_area, S::BAND_AREA_W);
  _bkg_root.push_back(_bkg_top_row, S::H_TOP);
  _bkg_root.push_back(_bkg_main_row, S::H_MAIN);
  _bkg_root.refresh_coord(direzi::Coord2D(0, 0));

  show_trees(S::PRESETS.w, S::EDIT.w, S::INFO.w, S::H_TOP, S::H_MAIN);
  return 0;
}

// Parameter 0's overlays sit left of its corner.
bool ClawmereGui::top_layer_hot(int index, direzi::Coord2D& hot) {
  if (index != 0) return false;
  hot = direzi::Coord2D(-3, 0);
  return true;
}

// Null for band 0 and out-of-range bands is what makes the two swap methods below ignore them.
direzi::BackgroundItem* ClawmereGui::bkg_band(int band, bool shown) {
  if (band < 1 || band > 3) return nullptr;
  return shown ? &_bkg_band[band] : &_bkg_tip[band - 1];
}

// Runs only while the band still counts as shown; clearing the flag first would leave the old
// background in place. The replacement takes the same width, so the neighbours keep their places.
void ClawmereGui::erase_bkg_band(int band) {
  direzi::BackgroundItem* tip = bkg_band(band, false);
  if (tip == nullptr || !_master.is_shown(band)) return;
  _bkg_band_row.change(*tip, S::BAND_W[band], band);
  tip->invalidate();
}

// The mirror case: the flag must still be false here.
void ClawmereGui::show_bkg_band(int band) {
  direzi::BackgroundItem* own = bkg_band(band, true);
  if (own == nullptr || _master.is_shown(band)) return;
  _bkg_band_row.change(*own, S::BAND_W[band], band);
  own->invalidate();
}

const direzi::BackgroundItem* ClawmereGui::find_bkg(const char* name_0) const {
  const direzi::PicDataInterface* data = get_pic(name_0).get_data();
  // Without this test, an unknown name could match an item that has no picture data.
  if (data == nullptr) return nullptr;
  for (const direzi::BackgroundItem* b :
       {&_bkg_edit, &_bkg_master, &_bkg_band[0], &_bkg_band[1], &_bkg_band[2], &_bkg_band[3], &_bkg_tip[0],
        &_bkg_tip[1], &_bkg_tip[2], &_bkg_top, &_bkg_presets, &_bkg_info}) {
    if (b->get_picture().get_data() == data) return b;
  }
  return nullptr;
}

void ClawmereGui::set_num_val_main_tb(direzi::TextBox& tb) const {
  // The hit box is 72 wide against a frame of 76, so from x 14 it ends at 86, where the unit box
  // begins.
  setup_tb(tb, get_font(0), {"12", true, DARK_INK, S::EDIT_VAL_W, S::EDIT_VAL_H, 0, S::EDIT_VAL_TB},
           S::EDIT_VAL_HIT_W);
}

void ClawmereGui::set_num_unit_main_tb(direzi::TextBox& tb) const {
  setup_tb(tb, get_font(0), {"1234567", false, DARK_INK, S::EDIT_UNIT_W, S::EDIT_VAL_H, 0, S::EDIT_UNIT_TB},
           S::EDIT_UNIT_W);
}

void ClawmereGui::set_num_unit_name_tb(direzi::TextBox& tb) const {
  setup_tb(tb, get_font(0),
           {"1234567", false, NAME_INK, S::EDIT_NAME_W, S::EDIT_NAME_H, S::EDIT_NAME_W / 2, S::EDIT_NAME_TB},
           S::EDIT_NAME_W);
}
