#pragma once

namespace rezi {

class ModDest;

// The owner of destinations, told when a source value reaches one and when one is linked or
// unlinked.
class ModDestContainerInterface {
public:
  virtual ~ModDestContainerInterface() = default;
  virtual int get_nbr_dest() const = 0;
  virtual const ModDest& use_dest(int index) const = 0;
  virtual ModDest& use_dest(int index) = 0;
  virtual void mod_value_changed(ModDest* dest_ptr) = 0;
  virtual void dest_connection_changed(ModDest* dest_ptr) = 0;
};

}  // namespace rezi
