/*
 * Fans each call on the effect page out to its panes. Init must precede build, since the panes
 * build with the window object and indices that init gave them.
 */
#include <GuiEffect.h>

#include <FourbrineGui.h>

int GuiEffect::init(FourbrineGui& gui) {
  set_gui(gui);
  int ret = 0;
  // A failure keeps its code in ret and ends the loop, so the bands after it stay uninitialised.
  for (int b = 0; b < GuiBand::NBR_BANDS && ret == 0; ++b) ret = _band_arr[std::size_t(b)].init(gui, b);
  const int glob_ret = _global.init(gui);
  _mod_block.init(gui);
  _path.init(gui);
  // A band's code wins over the global pane's: with -5 from a band and -1 from the global pane, -5
  // comes back. The other two panes have no say.
  return ret != 0 ? ret : glob_ret;
}

int GuiEffect::build() {
  int ret = 0;
  for (int b = 0; b < GuiBand::NBR_BANDS && ret == 0; ++b) ret = _band_arr[std::size_t(b)].build();
  const int glob_ret = _global.build();
  _path.build();
  _mod_block.build();
  return ret != 0 ? ret : glob_ret;
}

void GuiEffect::restore() {
  for (GuiBand& b : _band_arr) b.restore();
  _global.restore();
  _path.restore();
  _mod_block.restore();
}

void GuiEffect::change_time_unit(const rezi::TimeUnit& unit) {
  for (GuiBand& b : _band_arr) b.change_time_unit(unit);
  _global.change_time_unit(unit);
  _mod_block.change_time_unit(unit);
}

void GuiEffect::change_freq_unit(const rezi::FreqUnit& unit) {
  // The global pane has no frequency unit to change, so only the bands are told.
  for (GuiBand& b : _band_arr) b.change_freq_unit(unit);
}

void GuiEffect::notify_freq_link(bool linked) {
  for (GuiBand& b : _band_arr) b.notify_freq_link(linked);
  _global.notify_freq_link(linked);
}

void GuiEffect::notify_delay_link(bool linked) {
  for (GuiBand& b : _band_arr) b.notify_delay_link(linked);
  _global.notify_delay_link(linked);
}

void GuiEffect::notify_band_path_changed() {
  _path.notify_band_path_changed();
  for (GuiBand& b : _band_arr) b.notify_band_path_changed();
}
