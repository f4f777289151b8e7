#pragma once
// The effect page: the four band panes, the global pane, the modulation-block pane and the path
// pane, initialised and built in a fixed order, and the window object's notifications passed on to the panes that react to each.

#include <GuiBand.h>
#include <GuiGlobal.h>
#include <GuiModBlock.h>
#include <GuiPath.h>
#include <GuiPart.h>

#include <array>

namespace rezi {
class FreqUnit;
class TimeUnit;
}  // namespace rezi

class GuiEffect : public GuiSection {
public:
  // The bands stop at the first that fails; the global pane follows in any case. The result
  // is the last band's, or the global pane's failure.
  int init(FourbrineGui& gui) override;
  int build() override;
  void restore() override;

  void change_time_unit(const rezi::TimeUnit& unit);
  void change_freq_unit(const rezi::FreqUnit& unit);
  void notify_freq_link(bool linked);
  void notify_delay_link(bool linked);
  void notify_band_path_changed();
  void notify_show_expert_pane(bool show_flag) {
    _path.show(show_flag);
    _mod_block.show(show_flag);
  }
  void start_path_refresh(float period) { _global.start_path_refresh(period); }
  void stop_path_refresh() { _global.stop_path_refresh(); }
  // The routing refresh and the blocks' activity poll run while the window is open.
  void open_section() override {
    start_path_refresh(PATH_REFRESH_PERIOD);
    _mod_block.open_pane();
  }
  void close_section() override {
    stop_path_refresh();
    _mod_block.close_pane();
  }

  // The bands' input labels follow the routing that the audio thread sets up at its first block
  // (and at every change): read ten times a second, they never show "Not Running" for a band
  // that runs. A refresh writes only what changed.
  static constexpr float PATH_REFRESH_PERIOD = 0.1f;

  GuiBand& use_band(int band) { return _band_arr[std::size_t(band)]; }
  GuiGlobal& use_global() { return _global; }
  GuiPath& use_path() { return _path; }
  GuiModBlock& use_gui_expert() { return _mod_block; }
  const GuiModBlock& use_gui_expert() const { return _mod_block; }

private:
  std::array<GuiBand, GuiBand::NBR_BANDS> _band_arr;
  GuiGlobal _global;
  GuiModBlock _mod_block;
  GuiPath _path;
};
