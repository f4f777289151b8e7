#pragma once

namespace direzi {

// Four highlight flags, one per highlight index 0 to 3.
class HighlightInfo {
public:
  static constexpr int NBR_HIGHLIGHTS = 4;
  // What a highlight state is, as the widgets' do_highlight receives it.
  using Level = bool;

  bool get(int index) const { return _flag_arr[index]; }
  void set(int index, bool flag) { _flag_arr[index] = flag; }

  bool _flag_arr[NBR_HIGHLIGHTS] = {false, false, false, false};
};

}  // namespace direzi
