#include "zolt/txt/unicode/Conv.h"

#include "zolt/txt/utf8/Codec8.h"

namespace zolt::txt::unicode {

int conv_utf8_to_unicode(std::basic_string<long>& text, const char* utf8_0) {
  long pos = 0;
  while (utf8_0[pos] != '\0') {
    long ucs4 = 0;
    int len = 1;
    const int ret = utf8::Codec8::decode_char(ucs4, utf8_0 + pos, len);
    if (ret != 0) {
      return ret;
    }
    text.push_back(ucs4);
    pos += len;
  }
  return 0;
}

}  // namespace zolt::txt::unicode
