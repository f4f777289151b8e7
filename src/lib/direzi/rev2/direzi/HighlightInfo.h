#pragma once

namespace direzi {

// Four highlight levels, one per highlight index 0 to 3; a level above 0 is a shown highlight.
class HighlightInfo {
public:
  static constexpr int NBR_HIGHLIGHTS = 4;
  // What a highlight state is, as the widgets' do_highlight receives it.
  using Level = float;

  static bool is_index(int index) { return index >= 0 && index < NBR_HIGHLIGHTS; }
  float get(int index) const { return _val_arr[index]; }
  void set(int index, float level) { _val_arr[index] = level; }

  float _val_arr[NBR_HIGHLIGHTS] = {0, 0, 0, 0};
};

}  // namespace direzi
