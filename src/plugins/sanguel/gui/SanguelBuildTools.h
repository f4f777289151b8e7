#pragma once
// What the section builds of every edition use: placing a control, its hit box, a text box's
// set-up and the connection of a control to its parameter's meta-control.

#include <SanguelGui.h>

#include <string>

namespace sanguel_build {

inline void place(direzi::ControlInterface& c, int x, int y) { c.set_rel_coord(direzi::Coord2D(x, y)); }
inline void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

// A text box of one of the skin's fonts: colour, hot point, frame, justification and placeholder
// text (none for a box whose text its manager has written already).
inline void setup_text_box(const SanguelGui& gui, direzi::TextBox& tb, int w, int h, int just, long colour,
                           int font = GuiConstants::DEFAULT_FONT, const char* placeholder_0 = "1234567") {
  tb.set_font(gui.font(font));
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_frame_size(direzi::Coord2D(w, h));
  tb.set_justification(just);
  tb.set_font_color(colour);
  if (placeholder_0 != nullptr) tb.set_text(placeholder_0);
}

// Places a section's control and connects it to the meta-control of its parameter.
inline void connect(SanguelGui& gui, direzi::CtrlGroupItem& cgi, direzi::ControlInterface& ctrl,
                    rezi::NumValListenerInterface& listener, int index, int x, int y) {
  place(ctrl, x, y);
  gui.use_mcl()[std::uint64_t(index)].connect(ctrl, listener);
  cgi.push_back(ctrl);
}

// The LFO waveform switch: graduation "<stem>_p", ten buttons, picture i of "<stem>_0" on the
// button that entry i of the skin's waveform order names.
inline void setup_wave_switch(const SanguelGui& gui, direzi::Switch& sw, const std::string& stem) {
  sw.set_graduation_pic(gui.pic((stem + "_p").c_str()));
  set_box(sw, 0, 0, sanguel_ed::LFO_WF_W, sanguel_ed::LFO_WF_H);
  sw.set_nbr_buttons(10);
  for (int i = 0; i < 10; ++i) sw.set_button_pic(sanguel_ed::LFO_WF_ORDER[i], gui.frame_pic((stem + "_0").c_str(), i));
}

}  // namespace sanguel_build
