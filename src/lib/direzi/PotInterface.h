#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/HighlightInterface.h"

#include <vector>

namespace direzi {

// The continuous controls (knob and fader): what they share besides their motion engine.
class PotInterface : public ControlInterface, public virtual HighlightInterface {
public:
  virtual void set_graduation_pic(const Picture& pic) = 0;
  virtual void remove_graduation_pic() = 0;
  virtual void set_mask_pic(const Picture& pic) = 0;
  virtual void remove_mask_pic() = 0;
  virtual void set_selection_pic(const Picture& pic) = 0;
  virtual void remove_selection_pic() = 0;
  // The vector is kept by address: the caller keeps it alive until removed.
  virtual void set_notch_list(const std::vector<double>& notch_arr) = 0;
  virtual void remove_notch_list() = 0;
  virtual void set_notch_hardness(double hardness) = 0;
  virtual void set_transparency(float transparency) = 0;
};

}  // namespace direzi
