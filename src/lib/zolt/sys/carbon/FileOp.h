// Path helpers of the installer.
#pragma once

#include <string>

namespace zolt
{
namespace util
{
namespace FileOp
{

// Splits full at its last delimiter: path gets the text up to and including it, fname the rest
// (/a/b/c.txt gives /a/b/ and c.txt). Without a delimiter, path is empty and fname is full.
void split_path_fname(std::string& path, std::string& fname, const std::string& full);

// The path without its trailing delimiters; the first character is never stripped
// (/a/b/ gives /a/b, /// gives /, and an empty path stays empty).
std::string remove_terminal_delim(const std::string& path);

}  // namespace FileOp
}  // namespace util
}  // namespace zolt
