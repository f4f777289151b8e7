// The system's modal folder chooser, opened on a start folder; gives back the folder chosen.
// One selector serves one request of a script, on the main thread.
#pragma once

#include <string>

namespace zolt::pinst {

class DirectorySelectorImpl;

class DirectorySelector {
public:
  DirectorySelector();
  virtual ~DirectorySelector();
  DirectorySelector(const DirectorySelector&) = delete;
  DirectorySelector& operator=(const DirectorySelector&) = delete;

  void set_title(const std::string& title) { _title = title; }
  void set_dir_path(const std::string& path) { _dir_path = path; }
  const std::string& get_dir_path() const { return _dir_path; }

  // 0: a folder was chosen and is now the path; 1: cancelled (the path stays); -127: the
  // chooser gave no valid choice; -128: the choice gave no path.
  int select_directory();

private:
  friend class DirectorySelectorImpl;

  std::string _dir_path;
  std::string _title;
  DirectorySelectorImpl* _impl_ptr;
};

}  // namespace zolt::pinst
