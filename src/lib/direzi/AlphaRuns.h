#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace direzi {

// The rows of a picture whose pixels never change, cut into runs by alpha: transparent pixels,
// opaque ones, and mixed stretches (alphas in between, and transparent or opaque runs shorter
// than MIN_RUN, which are not worth taking apart). A blit copies the opaque runs whole, passes
// over the transparent ones without reading them and blends only the mixed ones; where that
// saves little of the row rule's work (most pixels mixed, or short rows), the picture keeps no
// runs.
class AlphaRuns {
public:
  enum class Kind : std::uint8_t { CLEAR, OPAQUE, MIXED };
  static constexpr int MIN_RUN = 16;

  // Rows of w pixels, h of them; pixel x of row y has its alpha at
  // alpha_ptr[(y * w + x) * pixel_bytes].
  void build(int w, int h, const std::uint8_t* alpha_ptr, int pixel_bytes);
  void clear();
  bool is_built() const { return !_row_first.empty(); }
  // Whether a blit by the runs saves at least a quarter of the row rule's work, by a rough
  // count of the steps of both.
  bool saves_work() const { return _saves_work; }
  // Whether a blit put back by a memo (BlitMemo) costs less than the cheaper of the two, by the
  // same count.
  bool memo_pays() const { return _memo_pays; }
  int get_w() const { return _w; }
  int get_h() const { return int(_row_first.size()) - 1; }

  // fnc(kind, x_begin, x_end) for the runs of row y (0 .. h - 1) cut to [x0, x1), left to
  // right; 0 <= x0 < x1 <= w.
  template <class F>
  void for_runs(int y, int x0, int x1, F fnc) const {
    const Run* beg = _runs.data() + _row_first[std::size_t(y)];
    const Run* end = _runs.data() + _row_first[std::size_t(y) + 1];
    // Every row's first run starts at 0: the last run starting at or before x0. A row holds a
    // few runs, a tile's edge seldom cuts one: a walk from the first.
    const Run* r = beg;
    while (r + 1 != end && r[1]._x <= x0) {
      ++r;
    }
    for (; r != end && r->_x < x1; ++r) {
      const int e = r + 1 != end ? r[1]._x : _w;
      fnc(r->_kind, std::max(r->_x, x0), std::min(e, x1));
    }
  }

private:
  struct Run {
    std::int32_t _x;  // first pixel; the run ends where the next one starts, the last at w
    Kind _kind;
  };

  int _w = 0;
  bool _saves_work = false;
  bool _memo_pays = false;
  std::vector<std::int32_t> _row_first;  // h + 1 entries: row y's runs are [first[y], first[y + 1])
  std::vector<Run> _runs;
};

}  // namespace direzi
