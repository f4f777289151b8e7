#pragma once

namespace revision_toy {

// The third revision: the first revision's step, a new number.
class Toy {
public:
  static constexpr int REVISION = 3;
  int step(int x) const;
};

}  // namespace revision_toy
