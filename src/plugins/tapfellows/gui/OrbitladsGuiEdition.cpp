// The first edition's window object parts: its picture and font tables, the 700 x 700 layout,
// the overlay pictures beside the LFO waveform marks, and its knob and text-box set-ups.
#include <OrbitladsGui.h>

#include "direzi/Knob.h"
#include "rezi/DspInterface.h"
#include "tapfellows/gui/TapfellowsSkinPos.h"

namespace S = tapfellows_skin;

namespace {

// Each ZW_PIC line of the included list becomes one row, so the order of that list sets the
// picture indexes. Frames of one knob must stay on consecutive rows, since setup_knob counts on
// from the first.
const rezi::GraphRscMixinPicRef PIC_TABLE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "tapfellows/gui/TapfellowsSkinPics.h"
#undef ZW_PIC
};
// get_pic checks its range against NBR_PIC and load passes it as the table's length, so a list
// that grows or shrinks must change it too.
static_assert(sizeof(PIC_TABLE) / sizeof(PIC_TABLE[0]) == OrbitladsGui::NBR_PIC);

const char* const FONT_TABLE[OrbitladsGui::NBR_FONTS] = {"font_02"};

}  // namespace

int OrbitladsGui::load() {
  // The test stops at the first failure: fonts are not loaded when the pictures fail.
  return graph_rsc_load_pic(PIC_TABLE, NBR_PIC) != 0 || graph_rsc_load_font(FONT_TABLE, NBR_FONTS) != 0 ? -1 : 0;
}

void OrbitladsGui::setup_top_layer_pic() {
  for (int i = 0; i < _nbr_param; ++i) {
    direzi::ControlInterface* c = _mcl[std::uint64_t(i)].use_control();
    if (c == nullptr) continue;
    // Copies, so that moving the hot point for one control leaves the table's picture as it was
    // for the others.
    direzi::Picture on = get_pic("tl_01_1");
    direzi::Picture off = get_pic("tl_01_0");
    if (is_lfo_type_param(i)) {
      on.set_hot(direzi::Coord2D(-69, 19));
      off.set_hot(direzi::Coord2D(-69, 19));
    } else if (i == 68 || i == 101) {
      on.set_hot(direzi::Coord2D(-46, -22));
      off.set_hot(direzi::Coord2D(-46, -22));
    }
    // Slot 0 gets no picture here and is made the current one; the on and off pictures wait in
    // slots 1 and 2.
    c->set_top_layer_nbr_pic(3);
    c->set_top_layer_pic(1, on);
    c->set_top_layer_pic(2, off);
    c->set_cur_top_layer_pic(0);
  }
}

// The two shared knob set-ups: pictures by name from the table, frames from the first one on.
struct OrbitladsGui::KnobSetup {
  // The set-ups below fill these fields by position, so a field added or moved here must be
  // matched in both.
  const char* graduation_0;
  float angle_base;
  float angle_per;
  int nbr_frames;
  const char* first_frame_0;
  const char* spot_0;
  const char* selection_0;
  const char* arrow_0;
  float start;
  float range;
  float radius;
  direzi::Rect box;
};

void OrbitladsGui::setup_knob(direzi::Knob& knob, const KnobSetup& k) const {
  knob.set_graduation_pic(get_pic(k.graduation_0));
  knob.set_button_angle_base(k.angle_base);
  knob.set_button_angle_per(k.angle_per);
  knob.set_nbr_button_frames(k.nbr_frames);
  const long first = get_pic_index(k.first_frame_0);
  // With an unknown first frame each request stays at -1 and is logged; adding f would turn -1
  // into 0, 1 and so on and show unrelated pictures from the start of the table.
  for (int f = 0; f < k.nbr_frames; ++f) knob.set_button_pic(f, get_pic(first < 0 ? -1 : first + f));
  knob.set_rotating_button_flag(true);
  knob.set_spot_pic(get_pic(k.spot_0));
  knob.set_selection_pic(get_pic(k.selection_0));
  knob.set_arrow_pic(get_pic(k.arrow_0));
  knob.set_height(256);
  knob.set_xy_rate(1.0f / 32);
  knob.set_angles(k.start, k.range);
  knob.set_radius(k.radius);
  knob.set_side_click_speed(1);
  knob.set_rotating_spot_flag(true);
  knob.set_box(k.box);
}

void OrbitladsGui::setup_kn_01(direzi::Knob& knob, double start, double range) const {
  // The angles come from the caller, unlike setup_kn_02, where they are fixed. The casts are
  // needed because braces do not allow narrowing from double to float.
  setup_knob(knob, {"kn_01e_p", 1.0f / 128, 1.0f / 32, 4, "kn_01e_0", "kn_01e_spn", "kn_01e_s", "arw_bigsize",
                    float(start), float(range), 25, direzi::Rect(-48, -48, 48, 48)});
}

void OrbitladsGui::setup_kn_02(direzi::Knob& knob) const {
  setup_knob(knob, {"kn_02_p", 0, 1.0f / 7, 8, "kn_02_0", "kn_02_spn", "kn_02_s", "arw_middlesize", 0.625f, -0.75f, 15,
                    direzi::Rect(-26, -26, 27, 27)});
}

void OrbitladsGui::setup_text_box(direzi::TextBox& tb, const S::Box& b, long colour, const char* legend_0,
                                  bool editable) const {
  // Without font 0 the box keeps the font it has.
  if (const direzi::FontInterface* f = font(0)) tb.set_font(*f);
  tb.set_text_hot_point(direzi::Coord2D(b.hot_x, 0));
  tb.set_editable_flag(editable);
  tb.set_frame_size(direzi::Coord2D(b.w, b.h));
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_font_color(colour);
  tb.set_text("1234567");
  if (legend_0 != nullptr) tb.set_legend(legend_0);
  // hot_x is half the width: a value of 20 gives a box from -20 to 20 around the position. The
  // height is 12 whatever the frame's b.h is.
  tb.set_box(direzi::Rect(-b.hot_x, 0, b.hot_x, 12));
  tb.set_rel_coord(direzi::Coord2D(b.x, b.y));
}
