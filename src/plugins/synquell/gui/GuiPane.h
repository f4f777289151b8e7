#pragma once
// Pane manager: the browser, oscillator and effect panes in the window's pane area.

#include "GuiPaneLayout.h"
#include "GuiPart.h"
#include "PaneMgrInterface.h"

namespace rezi {
class FreqUnit;
class TimeUnit;
}  // namespace rezi

class GuiPane : public GuiPart, public PaneMgrInterface {
public:
  int init(FBTessalyGui& gui);
  int build();
  void restore();

  int get_nbr_pane() const override { return 3; }
  void show_pane(int pane) override;

  void change_time_unit(const rezi::TimeUnit& unit);
  void change_freq_unit(const rezi::FreqUnit& unit);
  void notify_delay_link(bool flag);
  void notify_freq_link(bool flag);
  void notify_band_path_changed();
  void set_ui_level_expert(bool flag);

  GuiPaneLayout& use_pane_layout() { return _pane_layout; }

private:
  GuiPaneLayout _pane_layout;
};
