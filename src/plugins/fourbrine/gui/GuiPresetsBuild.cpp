// The presets section's looks and places in this edition: a memory button of its own look each
// in one row, the store switch under the first, the bank buttons beside it.
#include <GuiPresets.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"

// init must have run: it sets the window link dereferenced here and sizes the button array to n +
// 2.
int GuiPresets::build() {
  FourbrineGui& gui = *use_gui();
  const int n = _preset_mgr.get_nbr_presets();
  using Setup = void (*)(FourbrineGui&, direzi::PushButton&);
  // The lambdas capture nothing, so they convert to plain function pointers, and the memory's
  // number picks its look. The order of the entries is therefore the order of the looks on screen.
  static const Setup looks[NBR_PRESETS] = {
      [](FourbrineGui& g, direzi::PushButton& b) { g.setup_pb_122(b); },
      [](FourbrineGui& g, direzi::PushButton& b) { g.setup_pb_123(b); },
      [](FourbrineGui& g, direzi::PushButton& b) { g.setup_pb_124(b); },
      [](FourbrineGui& g, direzi::PushButton& b) { g.setup_pb_125(b); },
      [](FourbrineGui& g, direzi::PushButton& b) { g.setup_pb_126(b); },
      [](FourbrineGui& g, direzi::PushButton& b) { g.setup_pb_113(b); },
      [](FourbrineGui& g, direzi::PushButton& b) { g.setup_pb_114(b); },
      [](FourbrineGui& g, direzi::PushButton& b) { g.setup_pb_115(b); }};
  // Two bounds: n keeps the index inside the memories, NBR_PRESETS inside the table of looks.
  for (int i = 0; i < n && i < NBR_PRESETS; ++i) {
    direzi::PushButton& b = _button_arr[std::uint64_t(i)];
    looks[i](gui, b);
    b.set_box(direzi::Rect(0, 0, 18, 18));
    // The step equals the box width, so the memories sit side by side: memory 0 at x 3, memory 7
    // at 3 + 18 * 7 = 129.
    b.set_rel_coord(direzi::Coord2D(3 + 18 * i, 20));
  }
  gui.setup_ff_39(_store_ctrl);
  _store_ctrl.set_rel_coord(direzi::Coord2D(3, 39));
  // Indices n and n + 1 are the bank buttons, in the order in which init gave them to the manager.
  gui.setup_pb_117(_button_arr[std::uint64_t(n)]);
  _button_arr[std::uint64_t(n)].set_rel_coord(direzi::Coord2D(87, 39));
  gui.setup_pb_120(_button_arr[std::uint64_t(n + 1)]);
  _button_arr[std::uint64_t(n + 1)].set_rel_coord(direzi::Coord2D(116, 39));
  gui.setup_kn_41(_time_ctrl);
  _time_ctrl.set_rel_coord(direzi::Coord2D(34, 48));
  init_tb_time(_time_tb);
  _time_tb.set_rel_coord(direzi::Coord2D(45, 40));
  init_tb_preset_name(_name_tb);
  _name_tb.set_rel_coord(direzi::Coord2D(19, 63));
  gui.setup_pb_119(_menu_pb);
  _menu_pb.set_rel_coord(direzi::Coord2D(0, 63));
  push_controls();
  return 0;
}
