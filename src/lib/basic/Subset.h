#pragma once
// A set of element indexes 0 to N-1, one bit per element, with range operations and a
// built-in iteration over the members:
//   s.start(); while (s.end()) { handle(s.get_cur_pos()); s.next(); }
// Indexes and ranges passed in lie within 0 to N-1 and ranges hold at least one element.

#include <cstdint>
#include <vector>

namespace basic {

class Subset {
public:
  Subset() = default;
  virtual ~Subset() = default;

  // Sets N and empties the subset; the iteration position is left as it is.
  void set_nbr_elt(std::int64_t nbr_elt);
  std::int64_t get_nbr_elt() const { return _nbr_elt; }

  bool is_active(std::int64_t pos) const { return (_bit_arr[pos >> 3] >> (pos & 7)) & 1; }
  void activate_elt(std::int64_t pos) { _bit_arr[pos >> 3] |= std::uint8_t(1u << (pos & 7)); }
  void deactivate_elt(std::int64_t pos) { _bit_arr[pos >> 3] &= std::uint8_t(~(1u << (pos & 7))); }
  void set_elt(std::int64_t pos, bool flag) { flag ? activate_elt(pos) : deactivate_elt(pos); }

  void activate_range(std::int64_t first, std::int64_t count);
  void deactivate_range(std::int64_t first, std::int64_t count);
  void set_range(std::int64_t first, std::int64_t count, bool flag) {
    flag ? activate_range(first, count) : deactivate_range(first, count);
  }

  // Every byte, the unused bits of the last one included (they are never reported).
  void activate_all();
  void deactivate_all();
  void set_all(bool flag) { flag ? activate_all() : deactivate_all(); }

  void start();
  void next();
  // True while the iteration stands at a member.
  bool end() const { return _cur_pos >= 0; }
  std::int64_t get_cur_pos() const { return _cur_pos; }

private:
  // The first member at or after pos, or -1.
  std::int64_t find_from(std::int64_t pos) const;

  std::vector<std::uint8_t> _bit_arr;
  std::int64_t _nbr_elt = 0;
  std::int64_t _cur_pos = -1;
};

}  // namespace basic
