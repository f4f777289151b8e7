#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/Picture.h"

#include <vector>

namespace direzi {

// A control that stacks pictures, each drawn with its own opacity, first entry first.
class PicLayer : public ControlInterface {
public:
  class PicLayerData {
  public:
    float _alpha = 0;
    Picture _pic;
  };

  PicLayer() = default;

  int redraw(Redraw& msg) override;
  // A press on an enabled layer sends custom event 0 with the click; consumes nothing.
  int mouse_click(MouseClick& msg) override;

  void add_pic(const Picture& pic, float alpha);
  int get_nbr_pic() const { return int(_layer_arr.size()); }
  Picture& use_pic(int index) { return _layer_arr[std::size_t(index)]._pic; }
  float get_alpha(int index) const { return _layer_arr[std::size_t(index)]._alpha; }
  void set_alpha(int index, float alpha) { _layer_arr[std::size_t(index)]._alpha = alpha; }
  // Alpha 1 for that entry, 0 for the others, then a redraw.
  void set_single_pic(int index);
  // Kept for its callers; the entry stays.
  void remove_pic(int index);

private:
  std::vector<PicLayerData> _layer_arr;
};

}  // namespace direzi
