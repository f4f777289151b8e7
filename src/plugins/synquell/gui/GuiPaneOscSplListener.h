#pragma once
// Listener of an oscillator's sample-name box, in both editions' oscillator panes.

#include <GuiPart.h>

#include "direzi/DefaultEventListener.h"

class FBTessalyDsp;

// Listener of an oscillator's sample-name box: a click asks for a sample file and loads it, a
// secondary click (or Control-click) releases the oscillator's sample.
class GuiPaneOscSplListener : public GuiPart, public direzi::DefaultEventListener {
public:
  // Refusals of load_sample besides those of the file check.
  enum Err { Err_PATH_TOO_LONG = -1, Err_QUEUE_FULL = -2 };

  int init(FBTessalyGui& gui, long event_id, int osc_index);
  void restore() {}
  FBTessalyDsp& use_dsp();

  void send_custom_event(long id, void* data_ptr) override;
  void select_and_load_sample();
  // 0 when the load request was queued, else the refusal (told in a message box).
  int load_sample(const char* path_0);

private:
  int _osc_index = -1;
  long _event_id = -1;
};
