#include "sys/sys_cocoa/FileSelector.h"

#include "sys/sys_cocoa/FileSelectorImpl.h"

#include <algorithm>

namespace sys {

FileSelector::Filter::Filter(const std::string& name, const std::string& pattern) : _name(name), _pattern(pattern) {}

FileSelector::FileSelector() : _impl_ptr(std::make_unique<FileSelectorImpl>(*this)) {
  _filter_list.push_back(Filter("All files", "*.*"));
}

FileSelector::~FileSelector() = default;

void FileSelector::set_filter_list(const FilterList& filter_list) {
  _filter_list = filter_list;
  _active_filter = std::min(_active_filter, static_cast<int>(_filter_list.size()) - 1);
}

int FileSelector::select_file_for_opening() { return _impl_ptr->select_file(FileSelectorImpl::Mode_OPEN); }

int FileSelector::select_file_for_saving() { return _impl_ptr->select_file(FileSelectorImpl::Mode_SAVE); }

}  // namespace sys
