#pragma once
// Modal folder chooser of the editors: runs an open panel that chooses one folder.

#include <memory>
#include <string>

namespace sys {

class DirectorySelectorImpl;

class DirectorySelector {
public:
  DirectorySelector();
  DirectorySelector(const DirectorySelector&) = delete;
  DirectorySelector& operator=(const DirectorySelector&) = delete;
  virtual ~DirectorySelector();

  void set_title(const std::string& title) { _title = title; }
  const std::string& get_title() const { return _title; }
  // On entry the folder where the panel opens, on return the chosen folder (UTF-8).
  void set_dir_path(const std::string& dir_path) { _dir_path = dir_path; }
  const std::string& get_dir_path() const { return _dir_path; }

  // 0: a folder was chosen; -1: cancelled or nothing usable chosen (the path is unchanged).
  int select_directory();

private:
  std::string _dir_path;
  std::string _title;
  std::unique_ptr<DirectorySelectorImpl> _impl_ptr;
};

class DirectorySelectorImpl {
public:
  explicit DirectorySelectorImpl(DirectorySelector& selector);
  virtual ~DirectorySelectorImpl() = default;

  int select_directory();

private:
  DirectorySelector& _selector;
};

}  // namespace sys
