#pragma once
// Oscilloscope section.

#include "GuiPart.h"
#include "OscilloMgrInterface.h"

class GuiOscilloMgr : public GuiPart, public OscilloMgrInterface {
public:
  int init(FBTessalyGui& gui);
  int build();

  void set_refresh_period(float period) { _refresh_period = period; }
  float get_refresh_period() const { return _refresh_period; }
  void set_open_state(bool flag) { _open_flag = flag; }
  bool is_open() const { return _open_flag; }
  bool is_display_enabled() const { return _display_enabled_flag; }
  // Clears the displays and (re)starts the drawing timer at the refresh period.
  void start_drawing_internal();
  // Stops a running drawing timer and clears the displays.
  void stop_drawing_internal();

protected:
  void do_select(FullFbtParamBase* param_ptr) override;
  void do_unselect(FullFbtParamBase* param_ptr) override;

private:
  float _refresh_period = 1.0f / 30;
  bool _open_flag = false;
  bool _display_enabled_flag = true;
};
