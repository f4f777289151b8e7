/*
 * Forwards the folder choice to a macOS implementation object that is created and deleted together
 * with the selector itself.
 */
#include "zolt/pinst/DirectorySelector.h"

#include "zolt/pinst/macosx/DirectorySelectorImpl.h"

namespace zolt::pinst {

DirectorySelector::DirectorySelector() : _impl_ptr(new DirectorySelectorImpl(*this)) {}

DirectorySelector::~DirectorySelector() {
  delete _impl_ptr;
  _impl_ptr = nullptr;
}

int DirectorySelector::select_directory() { return _impl_ptr->select_directory(); }

}  // namespace zolt::pinst
