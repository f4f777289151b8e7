/*
 * Abstract access by index to an owner's modulation sources, in read-only and modifiable form.
 */
#pragma once

namespace rezi {

class ModSrc;

class ModSrcContainerInterface {
public:
  virtual ~ModSrcContainerInterface() = default;
  virtual int get_nbr_src() const = 0;
  virtual const ModSrc& use_src(int index) const = 0;
  virtual ModSrc& use_src(int index) = 0;
};

}  // namespace rezi
