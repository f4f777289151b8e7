// Conversion of UTF-8 text into code points, for the installer's text fields.
#pragma once

#include <string>

namespace zolt::txt::unicode {

// Appends the code points of the NUL-terminated UTF-8 text to text (not cleared first). On a bad
// sequence returns the decoder's error code at once, keeping what was decoded so far; 0 at the end.
int conv_utf8_to_unicode(std::basic_string<long>& text, const char* utf8_0);

}  // namespace zolt::txt::unicode
