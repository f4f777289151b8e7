#pragma once

namespace revision_toy {

// Shared by every revision: the revision number of the Toy header it was compiled with, times
// 100, plus Toy().step(10) of the Toy it links.
int describe();

}  // namespace revision_toy
