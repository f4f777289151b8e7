#pragma once

namespace revision_toy {

// The class that the revisions change.
class Toy {
public:
  static constexpr int REVISION = 1;
  int step(int x) const;
};

}  // namespace revision_toy
