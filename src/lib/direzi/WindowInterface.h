#pragma once
// The portable half of a plug-in window. So far only the toolkit's process-wide modal flag:
// the platform's modal file, directory and message panels set it just before they run and
// clear it just after. Nothing in the toolkit reads it.

namespace direzi {

class WindowInterface {
public:
  static void set_mode_modal(bool flag) { _modal_flag = flag; }
  static bool is_mode_modal() { return _modal_flag; }

private:
  static inline bool _modal_flag = false;
};

}  // namespace direzi
