#include <GuiInfo.h>

#include <FourbrineGui.h>
#include <GuiConstants.h>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"

#include <string>

fb_lib::SillyCodeGenerator GuiInfo::_code_generator;

int GuiInfo::build() {
  FourbrineGui& gui = *use_gui();
  _setup_button.set_nbr_button_frames(2);
  _setup_button.set_button_pic(0, gui.get_pic("ff_46_0"));
  _setup_button.set_button_pic(1, gui.get_pic("ff_46_1"));
  _setup_button.set_transition_time(0.5);
  _setup_button.set_box(direzi::Rect(0, 0, SETUP_W, SETUP_H));
  _setup_button.set_rel_coord(direzi::Coord2D(SETUP_X, SETUP_Y));
  gui.use_tempo_cgi()->push_back(_setup_button);

  setup_tb(_mystical_tb);
  _mystical_tb.set_box(direzi::Rect(0, 0, MYSTICAL_W, MYSTICAL_H));
  _mystical_tb.set_frame_size(direzi::Coord2D(MYSTICAL_W, MYSTICAL_H));
  _mystical_tb.set_rel_coord(direzi::Coord2D(MYSTICAL_X, MYSTICAL_Y));
  gui.use_expert_cgi()->push_back(_mystical_tb);
  gui.use_expert_cgi()->refresh_child_coord();
  gui.use_expert_cgi()->invalidate();
  return 0;
}

int GuiInfo::post_build() {
  FourbrineGui& gui = *use_gui();
  rezi::SetupMgr& setup = gui.use_setup_mgr();
  const int ret = setup.init(gui, gui.use_mcl(), _setup_button, _web_jump, true, false);
  setup.add_menu_entry(_delimiter);
  _osc_listener.set_osc_mgr(*gui.use_oscillo_mgr());
  _osc_item.set_listener(_osc_listener);
  _osc_item.set_checkable(true);
  _osc_item.set_check(gui.use_oscillo_mgr()->is_display_enabled());
  setup.add_menu_entry(_osc_item);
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
