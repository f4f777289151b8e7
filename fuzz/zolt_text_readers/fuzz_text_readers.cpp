// Random bytes into the date text and stream readers, the GUID text reader, the UTF-8 checks
// and the Unicode break searches.
#include "zolt/sys/Guid.h"
#include "zolt/txt/unicode/CharData.h"
#include "zolt/txt/utf8/Codec8.h"
#include "zolt/util/BinaryStreamInput.h"
#include "zolt/util/Date.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace zolt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Exactly the bytes and a NUL, so that any read past the text is caught.
  std::vector<char> text(data, data + size);
  text.push_back('\0');

  util::Date date;
  if (date.set(text.data()) == 0) {
    char buf[util::Date::TEXT_BUF_LEN];
    date.print(buf);
  }

  util::BinaryStreamInput in(data, size);
  util::Date stored;
  if (stored.read(in) == 0) {
    char buf[util::Date::TEXT_BUF_LEN];
    stored.print(buf);
    stored.add_time(1, 1, 1, 1, 1, 1.0);
  }
  std::string s;
  in.seek_beg(0, nullptr);
  in.read(s, nullptr);

  sys::Guid guid;
  if (guid.from_string(std::string(data, data + size))) {
    sys::Guid back;
    back.from_string(guid.to_string(true, true));
  }

  txt::utf8::Codec8::check_string_valid(text.data());

  std::vector<txt::unicode::WordBreakProp> wprops;
  std::vector<txt::unicode::LineBreakProp> lprops;
  for (std::size_t i = 0; i < size; ++i) {
    wprops.push_back(txt::unicode::WordBreakProp(data[i] % 32));
    lprops.push_back(txt::unicode::LineBreakProp(data[i] % 64));
    long c = 0;
    std::memcpy(&c, data + i, size - i < sizeof(c) ? size - i : sizeof(c));
    // Every lookup of a wild code point (in range or not) stays inside the tables.
    using txt::unicode::CharData;
    volatile long sink = long(CharData::get_categ(c)) ^ long(CharData::get_grapheme_break_prop(c)) ^
                         long(CharData::get_line_break_prop(c)) ^ long(CharData::get_word_break_prop(c)) ^
                         long(CharData::get_bidi_class(c)) ^ CharData::to_upper(c) ^ CharData::to_lower(c) ^
                         CharData::to_title(c) ^ long(CharData::get_digit(c));
    (void)sink;
  }
  std::vector<std::uint8_t> wout(size);
  txt::unicode::CharData::find_word_breaks(wout.data(), wprops.data(), long(size));
  std::vector<txt::unicode::LineBreakAction> lout(size, txt::unicode::LineBreakAction_DIRECT);
  long pos = 0;
  while (pos < long(size)) {
    pos += txt::unicode::CharData::find_line_breaks(lout.data() + pos, lprops.data() + pos, long(size) - pos, nullptr);
  }
  return 0;
}
