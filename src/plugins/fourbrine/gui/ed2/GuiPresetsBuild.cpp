// The presets section's looks and places in this edition: the memories in two rows of four,
// each with its own three pictures in the skin's preset family, the store switch beside them,
// the bank buttons at the right, the fade knob and box between.
#include <GuiPresets.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"

#include <cmath>

namespace {

// The frames of a memory button: idle, pointed at, pressed.
constexpr int NBR_SLOT_FRAMES = 3;
constexpr double SLOT_FRAME_FRACTION[NBR_SLOT_FRAMES] = {0.0, 0.8, 1.0};

// Which of a memory's `stride` pictures frame `f` shows: half the nearest even step of the
// fraction over the pictures, so that with three the frames show the pictures 0, 2 and 2.
long slot_pic(int f, long stride) {
  return std::lrint(2.0 * SLOT_FRAME_FRACTION[f] * double(stride - 1) + 0.5) >> 1;
}

// Two pictures from `first_0`, the transition, the hit box (a push button or a flip-flop).
template <class Button>
void setup_two_frames(const FourbrineGui& gui, Button& b, const char* first_0, double transition,
                      const direzi::Rect& box) {
  const long first = gui.get_pic_index(first_0);
  b.set_nbr_button_frames(2);
  for (int f = 0; f < 2; ++f) b.set_button_pic(f, gui.get_pic(first + f));
  b.set_transition_time(transition);
  b.set_box(box);
}

}  // namespace

int GuiPresets::build() {
  FourbrineGui& gui = *use_gui();
  const int n = _preset_mgr.get_nbr_presets();
  const long first = gui.get_pic_index("pb_95_0");
  const long stride = gui.get_pic_index("pb_96_0") - first;
  for (int i = 0; i < n; ++i) {
    direzi::PushButton& b = _button_arr[std::uint64_t(i)];
    b.set_nbr_button_frames(NBR_SLOT_FRAMES);
    for (int f = 0; f < NBR_SLOT_FRAMES; ++f) b.set_button_pic(f, gui.get_pic(first + i * stride + slot_pic(f, stride)));
    b.set_transition_time(0.25);
    b.set_box(direzi::Rect(0, 0, 17, 15));
    b.set_rel_coord(direzi::Coord2D((i % 4) * 16 + 4, (i / 4) * 16 + 19));
  }
  setup_two_frames(gui, _store_ctrl, "ff_31_0", 0.05, direzi::Rect(0, 0, 36, 29));
  _store_ctrl.set_rel_coord(direzi::Coord2D(69, 21));
  direzi::PushButton& load_pb = _button_arr[std::uint64_t(n)];
  setup_two_frames(gui, load_pb, "pb_104_0", 0.1, direzi::Rect(0, 0, 36, 15));
  load_pb.set_rel_coord(direzi::Coord2D(183, 20));
  direzi::PushButton& save_pb = _button_arr[std::uint64_t(n + 1)];
  setup_two_frames(gui, save_pb, "pb_107_0", 0.1, direzi::Rect(0, 0, 36, 15));
  save_pb.set_rel_coord(direzi::Coord2D(183, 35));
  gui.setup_kn_08(_time_ctrl);
  _time_ctrl.set_rel_coord(direzi::Coord2D(167, 34));
  init_tb_time(_time_tb);
  _time_tb.set_rel_coord(direzi::Coord2D(110, 31));
  init_tb_preset_name(_name_tb);
  _name_tb.set_rel_coord(direzi::Coord2D(76, 58));
  gui.setup_pb_106(_menu_pb);
  _menu_pb.set_rel_coord(direzi::Coord2D(17, 55));
  push_controls();
  return 0;
}
