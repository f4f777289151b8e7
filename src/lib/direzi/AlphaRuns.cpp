#include "direzi/AlphaRuns.h"

namespace direzi {

namespace {

// Rough costs, in quarters of an instruction, of the row rule (a group of four pixels tested and
// stored, passed over or blended) and of the runs (a call with its set-up; an opaque run is one
// copy of eight pixels an instruction).
constexpr std::int64_t RULE_PIX_COST[3] = {7, 9, 35};  // by Kind: clear, opaque, mixed
constexpr std::int64_t ROW_COST = 40;
constexpr std::int64_t CLEAR_RUN_COST = 12;
constexpr std::int64_t OPAQUE_RUN_COST = 120;
constexpr std::int64_t MIXED_RUN_COST = 80;
// A row of a blit put back by a memo (KeptSpan): compared and copied, two calls and about four
// pixels an instruction.
constexpr std::int64_t MEMO_ROW_COST = 200;
constexpr std::int64_t MEMO_PIX_COST = 4;

}  // namespace

void AlphaRuns::build(int w, int h, const std::uint8_t* alpha_ptr, int pixel_bytes) {
  clear();
  if (w <= 0 || h <= 0) {
    return;
  }
  _w = w;
  _row_first.reserve(std::size_t(h) + 1);
  const auto kind_of = [](std::uint8_t a) { return a == 0 ? Kind::CLEAR : (a == 255 ? Kind::OPAQUE : Kind::MIXED); };
  std::int64_t rule_cost = 0;
  std::int64_t runs_cost = 0;
  for (int y = 0; y < h; ++y) {
    _row_first.push_back(std::int32_t(_runs.size()));
    rule_cost += ROW_COST;
    runs_cost += ROW_COST;
    const std::uint8_t* row_ptr = alpha_ptr + std::size_t(y) * std::size_t(_w) * std::size_t(pixel_bytes);
    int x = 0;
    while (x < _w) {
      const Kind k = kind_of(row_ptr[std::size_t(x) * std::size_t(pixel_bytes)]);
      int e = x + 1;
      while (e < _w && kind_of(row_ptr[std::size_t(e) * std::size_t(pixel_bytes)]) == k) {
        ++e;
      }
      const std::int64_t n = e - x;
      const std::int64_t pix_cost = n * RULE_PIX_COST[int(k)];
      rule_cost += pix_cost;
      // A short transparent or opaque run joins the mixed stretch around it.
      const Kind taken = (k != Kind::MIXED && n < MIN_RUN) ? Kind::MIXED : k;
      // Runs of one kind side by side are one run.
      const bool joins = std::int32_t(_runs.size()) > _row_first.back() && _runs.back()._kind == taken;
      if (!joins) {
        _runs.push_back(Run{std::int32_t(x), taken});
      }
      runs_cost += taken == Kind::CLEAR    ? CLEAR_RUN_COST
                   : taken == Kind::OPAQUE ? OPAQUE_RUN_COST + n / 2
                                           : (joins ? 0 : MIXED_RUN_COST) + pix_cost;
      x = e;
    }
  }
  _row_first.push_back(std::int32_t(_runs.size()));
  _saves_work = 4 * runs_cost < 3 * rule_cost;
  const std::int64_t memo_cost = h * MEMO_ROW_COST + std::int64_t(w) * h * MEMO_PIX_COST;
  _memo_pays = std::min(rule_cost, runs_cost) > memo_cost;
}

void AlphaRuns::clear() {
  _w = 0;
  _saves_work = false;
  _memo_pays = false;
  _row_first.clear();
  _runs.clear();
}

}  // namespace direzi
