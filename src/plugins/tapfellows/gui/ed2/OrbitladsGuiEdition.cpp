// The second edition's window object parts: its picture and font tables, the 500 x 422 layout
// whose last band shows the second delay line or its empty panel, the overlay pictures, and
// its knob and text-box set-ups.
#include <OrbitladsGui.h>

#include "direzi/Knob.h"
#include "direzi/TextBox.h"
#include "rezi/DspInterface.h"
#include "tapfellows/gui/ed2/TapfellowsSkinPosEd2.h"

namespace S = tapfellows_skin_ed2;

namespace {

// The included list expands to one entry per ZW_PIC line, with a name and a hot point. Its order
// matters, since the sections reach runs of frames by adding to the index of the first; a new
// picture must not split such a run.
const rezi::GraphRscMixinPicRef PIC_TABLE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "tapfellows/gui/ed2/TapfellowsSkinPicsEd2.h"
#undef ZW_PIC
};
static_assert(sizeof(PIC_TABLE) / sizeof(PIC_TABLE[0]) == OrbitladsGui::NBR_PIC);

// Text-box set-ups choose a font by its position here, so the order must hold.
const char* const FONT_TABLE[OrbitladsGui::NBR_FONTS] = {"font_03", "font_04"};

}  // namespace

int OrbitladsGui::load() {
  // Fonts are not tried when the pictures fail; either failure gives -1.
  return graph_rsc_load_pic(PIC_TABLE, NBR_PIC) != 0 || graph_rsc_load_font(FONT_TABLE, NBR_FONTS) != 0 ? -1 : 0;
}

// Every parameter control carries the same two overlays.
void OrbitladsGui::setup_top_layer_pic() {
  for (int i = 0; i < _nbr_param; ++i) {
    // A parameter index may have no control connected, and is then skipped.
    direzi::ControlInterface* c = _mcl[std::uint64_t(i)].use_control();
    if (c == nullptr) continue;
    c->set_top_layer_nbr_pic(3);
    c->set_top_layer_pic(1, get_pic("tl_01_1"));
    c->set_top_layer_pic(2, get_pic("tl_01_0"));
    // Overlay 0 is given no picture and is the one selected at the start.
    c->set_cur_top_layer_pic(0);
  }
}

void OrbitladsGui::setup_face_knob(direzi::Knob& knob, const char* face_0, const char* spot_0, const char* selection_0,
                                   const char* arrow_0, const S::Rect& box, float radius) const {
  knob.set_nbr_button_frames(1);
  knob.set_button_pic(0, get_pic(face_0));
  // The face stays still while the spot picture turns, hence the single button frame and the
  // rotating flag set for the spot alone.
  knob.set_rotating_button_flag(false);
  knob.set_spot_pic(get_pic(spot_0));
  if (selection_0 != nullptr) knob.set_selection_pic(get_pic(selection_0));
  knob.set_arrow_pic(get_pic(arrow_0));
  knob.set_height(256);
  knob.set_xy_rate(1.0f / 32);
  knob.set_angles(0.625f, -0.75f);
  knob.set_radius(radius);
  knob.set_side_click_speed(1);
  knob.set_rotating_spot_flag(true);
  knob.set_box(direzi::Rect(box.l, box.t, box.r, box.b));
}

void OrbitladsGui::setup_kn_06(direzi::Knob& knob) const {
  setup_face_knob(knob, "kn_06", "kn_06_spn", "kn_06_s", "arw_06", S::KN_06_BOX);
}

void OrbitladsGui::setup_kn_05(bool selectable, direzi::Knob& knob) const {
  setup_face_knob(knob, "kn_05", "kn_05_spn", selectable ? "kn_05_s" : nullptr, "arw_05", S::KN_05_BOX);
}

void OrbitladsGui::setup_text_box(direzi::TextBox& tb, const TextBoxSetup& s) const {
  // When the font is not found, the box keeps the one it has.
  if (const direzi::FontInterface* f = font(s.font)) tb.set_font(*f);
  tb.set_text_hot_point(direzi::Coord2D(s.hot_x, 0));
  tb.set_editable_flag(s.editable);
  tb.set_frame_size(direzi::Coord2D(s.w, s.h));
  tb.set_justification(s.just);
  tb.set_font_color(s.colour);
  // A null text leaves the present content alone, which the preset fade-time box relies on.
  if (s.text_0 != nullptr) tb.set_text(s.text_0);
  if (s.legend_0 != nullptr) tb.set_legend(s.legend_0);
  tb.set_box(direzi::Rect(s.box.l, s.box.t, s.box.r, s.box.b));
  tb.set_rel_coord(direzi::Coord2D(s.at.x, s.at.y));
}
