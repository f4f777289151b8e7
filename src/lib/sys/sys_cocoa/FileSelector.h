#pragma once
// Modal file chooser of the editors: runs the platform's open or save panel with a title, a
// default path and file-type filters, and keeps the chosen file's path (UTF-8).

#include <memory>
#include <string>
#include <vector>

namespace sys {

class FileSelectorImpl;

class FileSelector {
public:
  class Filter {
  public:
    // pattern: one or more wildcard patterns separated by "," (such as "*.pbk").
    Filter(const std::string& name, const std::string& pattern);
    std::string _name;
    std::string _pattern;
  };
  typedef std::vector<Filter> FilterList;

  FileSelector();
  FileSelector(const FileSelector&) = delete;
  FileSelector& operator=(const FileSelector&) = delete;
  virtual ~FileSelector();

  void set_title(const std::string& title) { _title = title; }
  const std::string& get_title() const { return _title; }
  // On entry the default path (folder and name), on return the chosen file's path.
  void set_filename(const std::string& filename) { _filename = filename; }
  const std::string& get_filename() const { return _filename; }
  // The active filter becomes at most the last index of the new list.
  void set_filter_list(const FilterList& filter_list);
  const FilterList& get_filter_list() const { return _filter_list; }
  void set_active_filter(int index) { _active_filter = index; }
  int get_active_filter() const { return _active_filter; }

  // 0: a file was chosen; 1: cancelled; -1: any other outcome. The file name changes only on 0.
  int select_file_for_opening();
  int select_file_for_saving();

private:
  std::string _filename;
  int _active_filter = 0;
  FilterList _filter_list;
  std::string _title;
  std::unique_ptr<FileSelectorImpl> _impl_ptr;
};

}  // namespace sys
