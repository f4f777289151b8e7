#pragma once
// The effect page: the four band panes and the global pane, initialised and built in that
// order, and the window object's notifications passed on to the panes that react to each.

#include <GuiBand.h>
#include <GuiGlobal.h>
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

  GuiBand& use_band(int band) { return _band_arr[std::size_t(band)]; }
  GuiGlobal& use_global() { return _global; }

private:
  std::array<GuiBand, GuiBand::NBR_BANDS> _band_arr;
  GuiGlobal _global;
};
