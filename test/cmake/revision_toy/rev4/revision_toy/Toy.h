#pragma once

namespace revision_toy {

// The fourth revision, built over the second: its own header over the second revision's Toy.cpp.
class Toy {
public:
  static constexpr int REVISION = 4;
  int step(int x) const;
};

}  // namespace revision_toy
