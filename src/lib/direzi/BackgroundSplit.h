/*
 * Joins the split node to the background and control group node interfaces through virtual bases.
 */
#pragma once

#include "direzi/SPTreeSplit.h"

namespace direzi {

class BackgroundSplit : public virtual BackgroundNodeInterface, public virtual SPTreeSplit {
public:
  BackgroundSplit() = default;
  // As SPTreeSplit is a virtual base, a class derived from this one must pass it the type itself.
  explicit BackgroundSplit(Type type) : SPTreeSplit(type) {}
};

class CtrlGroupSplit : public virtual CtrlGroupNodeInterface, public virtual SPTreeSplit {
public:
  CtrlGroupSplit() = default;
  explicit CtrlGroupSplit(Type type) : SPTreeSplit(type) {}
};

}  // namespace direzi
