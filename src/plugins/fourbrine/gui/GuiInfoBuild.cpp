// The information section of this edition: the setup button and, in the expert group, the
// mystical text, which every build writes anew.
#include <GuiInfo.h>

#include <FourbrineGui.h>
#include <GuiConstants.h>

#include "direzi/Coord2D.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Rect.h"

#include <string>

fb_lib::SillyCodeGenerator GuiInfo::_code_generator;

int GuiInfo::build() {
  FourbrineGui& gui = *use_gui();
  build_setup_button();

  setup_tb(_mystical_tb);
  _mystical_tb.set_box(direzi::Rect(0, 0, MYSTICAL_W, MYSTICAL_H));
  _mystical_tb.set_frame_size(direzi::Coord2D(MYSTICAL_W, MYSTICAL_H));
  _mystical_tb.set_rel_coord(direzi::Coord2D(MYSTICAL_X, MYSTICAL_Y));
  gui.use_expert_cgi()->push_back(_mystical_tb);
  gui.use_expert_cgi()->refresh_child_coord();
  gui.use_expert_cgi()->invalidate();
  return 0;
}

// The mystical text stands on the title tile: the modulation blocks' pane takes its place.
void GuiInfo::notify_show_expert_pane(bool show_flag) {
  direzi::CtrlGroupItem& group = *use_gui()->use_expert_cgi();
  if (show_flag) {
    group.erase(_mystical_tb);
  } else {
    group.erase(_mystical_tb);
    group.push_back(_mystical_tb);
    group.refresh_child_coord();
  }
  group.invalidate_all();
}

int GuiInfo::post_build() {
  const int ret = init_setup_menu();
  std::string code;
  _code_generator.generate_code(code);
  _mystical_tb.set_text(code.c_str());
  return ret;
}

void GuiInfo::setup_tb(direzi::TextBox& tb) {
  if (const direzi::FontInterface* font = use_gui()->get_font(GuiConstants::HAND_FONT)) tb.set_font(*font);
  tb.set_font_color(TEXT_COLOR);
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(false);
}
