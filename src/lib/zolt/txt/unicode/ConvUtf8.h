// UTF-8 text to code points.
#pragma once

#include <string>

namespace zolt
{
namespace txt
{
namespace unicode
{

// Appends the code points of the NUL-terminated utf8_0 to text. On a bad byte returns the
// decoder's negative code at once, with what was decoded so far appended; 0 otherwise.
int conv_utf8_to_unicode(std::basic_string<long>& text, const char* utf8_0);

}  // namespace unicode
}  // namespace txt
}  // namespace zolt
