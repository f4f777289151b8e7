// The folder chooser of Navigation Services behind the directory selector.
#pragma once

namespace zolt::pinst {

class DirectorySelector;

class DirectorySelectorImpl {
public:
  explicit DirectorySelectorImpl(DirectorySelector& selector);
  virtual ~DirectorySelectorImpl() = default;
  DirectorySelectorImpl(const DirectorySelectorImpl&) = delete;
  DirectorySelectorImpl& operator=(const DirectorySelectorImpl&) = delete;

  int select_directory();

private:
  DirectorySelector& _selector;
};

}  // namespace zolt::pinst
