#pragma once

#include "direzi/HighlightInterface.h"
#include "direzi/Picture.h"

#include <cstdint>

namespace direzi {

// The four highlight pictures of a control. Controls derive from it virtually, so that one
// mixin serves a control that reaches HighlightInterface along several paths.
class HighlightMixin : public virtual HighlightInterface {
public:
  static constexpr int NBR_PICS = 4;

protected:
  void do_set_highlight_pic(int index, const Picture& pic) override;
  void do_remove_highlight_pic(int index) override;
  bool do_has_highlight_pic(int index) const override;
  Picture& do_use_highlight_pic(int index) override { return _pic_arr[index]; }
  const Picture& do_use_highlight_pic(int index) const override { return _pic_arr[index]; }

  // Calls draw (picture) for each highlight i that is on in the control and has a picture.
  template <class C, class F>
  void for_each_shown_highlight(const C& ctrl, F draw) const {
    for (int i = 0; i < NBR_PICS; ++i) {
      if (ctrl.is_highlighted(i) && do_has_highlight_pic(i)) {
        draw(_pic_arr[i]);
      }
    }
  }

private:
  Picture _pic_arr[NBR_PICS];
  std::uint64_t _flags = 0;
};

}  // namespace direzi
