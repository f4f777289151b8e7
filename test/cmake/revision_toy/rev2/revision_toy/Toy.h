#pragma once

namespace revision_toy {

// The second revision: another step.
class Toy {
public:
  static constexpr int REVISION = 2;
  int step(int x) const;
};

}  // namespace revision_toy
