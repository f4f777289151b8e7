#pragma once
// Sets the GUI toolkit's modal flag while a modal panel or alert runs.

#include "direzi/WindowInterface.h"

namespace sys {

class ModalScope {
public:
  ModalScope() { direzi::WindowInterface::set_mode_modal(true); }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope() { direzi::WindowInterface::set_mode_modal(false); }
};

}  // namespace sys
