// Text operations on paths with the platform's delimiter (FilesystemSpec::is_dir_delimiter).
#pragma once

#include <string>

namespace zolt::util::FileOp {

// The position of the last delimiter of path, or npos.
std::string::size_type find_last_delim(const std::string& path);

// path = the text up to and including the last delimiter, fname = the text after it; without a
// delimiter, path is empty and fname is full.
void split_path_fname(std::string& path, std::string& fname, const std::string& full);

// The path without its trailing delimiters; the first character is never stripped.
std::string remove_terminal_delim(const std::string& path);

}  // namespace zolt::util::FileOp
