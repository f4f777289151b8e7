/*
 * Adds one, so step(10) is 11, also under the third revision's header.
 */
#include "revision_toy/Toy.h"

namespace revision_toy {

int Toy::step(int x) const { return x + 1; }

}  // namespace revision_toy
