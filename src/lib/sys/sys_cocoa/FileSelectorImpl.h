#pragma once
// The Cocoa part of sys::FileSelector.

namespace sys {

class FileSelector;

class FileSelectorImpl {
public:
  enum Mode {
    Mode_OPEN = 0,
    Mode_SAVE = 1,
  };

  explicit FileSelectorImpl(FileSelector& selector);
  virtual ~FileSelectorImpl() = default;

  int select_file(Mode mode);

private:
  FileSelector& _selector;
};

}  // namespace sys
