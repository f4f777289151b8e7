#include <GuiTimer.h>

#include <FourbrineGui.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/SetTimer.h"

int GuiTimer::send_timer_msg(direzi::MessageInterface& msg) {
  direzi::CtrlGroupItem* cgi = use_gui() != nullptr ? use_gui()->use_edit_cgi() : nullptr;
  return cgi != nullptr ? cgi->send_message(msg) : -1;
}

// A second start would lose the first timer's id and leave it running: it starts nothing.
void GuiTimer::start_refresh(float period) {
  if (_timer_id >= 0) return;
  int id = -1;
  direzi::SetTimer msg(*this, period, id);
  if (send_timer_msg(msg) == 0) _timer_id = id;
}

void GuiTimer::stop_refresh() {
  if (_timer_id < 0) return;
  direzi::ClearTimer msg(_timer_id);
  send_timer_msg(msg);
  _timer_id = -1;
}

int GuiTimer::send_message(direzi::MessageInterface&) {
  tick();
  return 0;
}
