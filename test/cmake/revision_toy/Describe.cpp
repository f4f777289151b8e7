/*
 * Packs header and linked step into one number: 1 * 100 + 11 = 111.
 */
#include "revision_toy/Describe.h"

#include "revision_toy/Toy.h"

namespace revision_toy {

int describe() { return Toy::REVISION * 100 + Toy().step(10); }

}  // namespace revision_toy
