#pragma once
// A repeating main-thread timer of the window, asked for and cancelled through the window's
// edit control group; its ticks come to tick(). A start while one runs starts none, so a
// second open keeps one timer.

#include <GuiPart.h>

#include "direzi/MessageHandlerInterface.h"

class GuiTimer : public direzi::MessageHandlerInterface, public GuiPart {
public:
  void init(FourbrineGui& gui) { set_gui(gui); }
  // Period in seconds. Refused by the window: no timer, nothing stored.
  void start_refresh(float period);
  void stop_refresh();
  int get_timer_id() const { return _timer_id; }

  // Every message that comes here is a tick.
  int send_message(direzi::MessageInterface& msg) override;

protected:
  virtual void tick() = 0;

private:
  int send_timer_msg(direzi::MessageInterface& msg);

  int _timer_id = -1;
};
