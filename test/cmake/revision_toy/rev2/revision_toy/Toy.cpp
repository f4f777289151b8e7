/*
 * Doubles its argument, so step(10) is 20 instead of 11.
 */
#include "revision_toy/Toy.h"

namespace revision_toy {

int Toy::step(int x) const { return x * 2; }

}  // namespace revision_toy
