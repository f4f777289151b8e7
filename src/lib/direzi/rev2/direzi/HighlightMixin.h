#pragma once

#include "direzi/HighlightInfo.h"
#include "direzi/HighlightInterface.h"
#include "direzi/Picture.h"

#include <cstdint>
#include <vector>

namespace direzi {

// The highlight pictures of a control, a list per index. Controls derive from it virtually, so
// that one mixin serves a control that reaches HighlightInterface along several paths.
//
// An index outside 0..3 or a position outside its list changes nothing; reading one gives a
// shared empty picture, and an index without pictures counts as having none.
class HighlightMixin : public virtual HighlightInterface {
public:
  static constexpr int NBR_PICS = HighlightInfo::NBR_HIGHLIGHTS;

protected:
  void do_set_nbr_highlight_pic(int index, int nbr) override;
  int do_get_nbr_highlight_pic(int index) const override;
  void do_set_highlight_pic(int index, const Picture& pic, int pos) override;
  void do_remove_highlight_pic(int index) override;
  bool do_has_highlight_pic(int index) const override;
  Picture& do_use_highlight_pic(int index, int pos) override;
  const Picture& do_use_highlight_pic(int index, int pos) const override;
  void do_set_highlight_mapping(int index, Mapping fnc) override;
  double do_map_highlight_val(int index, double val) override;

  // Calls draw (picture) with entry 0 of each index whose level is above 0 in the control and
  // that has a picture, in index order.
  template <class C, class F>
  void for_each_shown_highlight(const C& ctrl, F draw) const {
    for (int i = 0; i < NBR_PICS; ++i) {
      if (ctrl.is_highlighted(i) && do_has_highlight_pic(i)) {
        draw(_pic_arr[i][0]);
      }
    }
  }

private:
  bool is_entry(int index, int pos) const;

  std::vector<Picture> _pic_arr[NBR_PICS] = {std::vector<Picture>(1), std::vector<Picture>(1),
                                             std::vector<Picture>(1), std::vector<Picture>(1)};
  std::uint64_t _flags = 0;
  Mapping _mapping_arr[NBR_PICS] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace direzi
