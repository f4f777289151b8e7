#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace basic;

namespace {

ConfKeyContentMulti list_of(const std::vector<std::string>& items) {
  ConfKeyContentMulti l;
  for (const auto& s : items) {
    l.push_back(ConfKeyContentString(s));
  }
  return l;
}

// The tree of the documented example.
ConfKeyMulti example_tree() {
  ConfKeyMulti root("Default");
  root.push_back(ConfKeyData("version", "1.00"));
  ConfKeyMulti midi("midi");
  midi.set_comment("MIDI settings");
  ConfKeyData channel("channel", "1");
  channel.set_comment("omni is 0");
  midi.push_back(channel);
  midi.push_back(ConfKeyData("map", list_of({"1", "2", "3"})));
  root.push_back(midi);
  root.push_back(ConfKeyData("file", "My Song.txt"));
  return root;
}

const char EXAMPLE_TEXT[] =
    "Default =\n"
    "{\n"
    "   version = 1.00\n"
    "   // MIDI settings\n"
    "   midi =\n"
    "   {\n"
    "      channel = 1\t// omni is 0\n"
    "      map = { 1 2 3 }\n"
    "   }\n"
    "   file = \"My Song.txt\"\n"
    "}";

std::string text_of(const ConfKeyInterface& key) {
  std::string s;
  EXPECT_EQ(key.write_to_string(s), 0);
  return s;
}

std::unique_ptr<ConfKeyInterface> read(const std::string& text, int expected_error) {
  ConfKeyFactory& f = ConfKeyFactory::get_instance();
  auto key = f.create_key(text);
  EXPECT_EQ(f.get_last_error(), expected_error) << text;
  return key;
}

// Writing without comments, to compare trees after a read (comments are not read back).
std::string text_without_comments(const ConfKeyInterface& key) {
  std::string s = text_of(key);
  std::string out;
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t end = s.find('\n', start);
    std::string line = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t c = line.find("\t// ");
    if (c != std::string::npos) {
      line.erase(c);
    }
    if (line.find_first_not_of(' ') == std::string::npos || line.substr(line.find_first_not_of(' '), 3) != "// ") {
      out += line;
      if (end != std::string::npos) {
        out += '\n';
      }
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

TEST(ConfKeyFactory, WorkedExampleByteForByte) {
  const ConfKeyMulti root = example_tree();
  EXPECT_EQ(text_of(root), EXAMPLE_TEXT);

  ConfKeyFactory& f = ConfKeyFactory::get_instance();
  ASSERT_EQ(f.read_lexemes(EXAMPLE_TEXT), 0);
  const std::vector<std::string> lexemes = {"Default", "=", "{", "version", "=", "1.00", "midi", "=", "{",
                                            "channel", "=", "1", "map", "=", "{", "1", "2", "3", "}", "}",
                                            "file", "=", "My Song.txt", "}"};
  EXPECT_EQ(f.get_lexemes(), lexemes);

  auto back = read(EXAMPLE_TEXT, 0);
  ASSERT_NE(back, nullptr);
  const auto& multi = dynamic_cast<const ConfKeyMulti&>(*back);
  EXPECT_EQ(multi.get_key_str("midi/channel"), "1");
  EXPECT_EQ(multi.get_key_str("file"), "My Song.txt");
  EXPECT_EQ(text_of(*back), text_without_comments(root));
  // Write, read, write is stable.
  auto again = read(text_of(*back), 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(text_of(*again), text_of(*back));
}

TEST(ConfKeyFactory, ListLayout) {
  EXPECT_EQ(text_of(ConfKeyData("l", list_of({"a", "b", "c", "d", "e", "f", "g"}))), "l = { a b c d e f g }");
  EXPECT_EQ(text_of(ConfKeyData("l", list_of({}))), "l = { }");
  ConfKeyMulti root("r");
  root.push_back(ConfKeyData("l", list_of({"1", "2", "3", "4", "5", "6", "7", "8"})));
  EXPECT_EQ(text_of(root),
            "r =\n{\n   l = {\n      1\n      2\n      3\n      4\n      5\n      6\n      7\n      8\n   }\n}");
  ConfKeyContentMulti nested;
  nested.push_back(list_of({"x"}));
  nested.push_back(ConfKeyContentString("y"));
  EXPECT_EQ(text_of(ConfKeyData("n", nested)), "n = { { x } y }");
  EXPECT_EQ(text_of(ConfKeyMulti("empty")), "empty =\n{\n}");
}

TEST(ConfKeyFactory, AnonymousKeyThrows) {
  ConfKeyMulti root("r");
  root.push_back(ConfKeyData());
  std::string s;
  EXPECT_THROW(root.write_to_string(s), std::runtime_error);
}

// Texts that bare writing would not give back are quoted, and every one reads back as written.
TEST(ConfKeyFactory, QuotingRoundTrip) {
  const std::vector<std::string> texts = {
      "plain", "with\"quote", "=", "{", "}", "a=b", "x{y", "a//b", "http://h/p", "", "two words", "a,b", "tab\tin",
      "line\nbreak", "cr\rin", "\"", "\"\"", "b\bs", "v\vt", "/single/slashes/", "end\\", "\"quoted start", "a b\""};
  for (const auto& t : texts) {
    ConfKeyMulti root("r");
    root.push_back(ConfKeyData("k", t));
    root.push_back(ConfKeyData("l", list_of({t, "=", t})));
    root.push_back(ConfKeyData(t.empty() || !ConfKeyInterface::check_name(t) ? "n" : t, "v"));
    const std::string written = text_of(root);
    auto back = read(written, 0);
    ASSERT_NE(back, nullptr) << written;
    EXPECT_EQ(text_of(*back), written) << written;
    const auto& multi = dynamic_cast<const ConfKeyMulti&>(*back);
    EXPECT_EQ(multi.get_key_str("k"), t);
    const auto& list = dynamic_cast<const ConfKeyContentMulti&>(dynamic_cast<const ConfKeyData&>(multi.use_key(1)).use_content());
    ASSERT_EQ(list.get_nbr_contents(), 3) << written;
    EXPECT_EQ(dynamic_cast<const ConfKeyContentString&>(list[2]).get_text(), t);
  }
  // Historical bare forms stay bare.
  EXPECT_EQ(text_of(ConfKeyData("k", "1.00")), "k = 1.00");
  EXPECT_EQ(text_of(ConfKeyData("k", "/Users/x/a.wav")), "k = /Users/x/a.wav");
  EXPECT_EQ(text_of(ConfKeyData("k", "a b")), "k = \"a b\"");
}

TEST(ConfKeyFactory, ReadsLooseText) {
  struct Case {
    const char* text;
    int error;
    const char* rewritten;  // null: no key
  } cases[] = {
      {"", 0, nullptr},
      {"  // only a comment\n\n\t \r\n", 0, nullptr},
      {"a = 1", 0, "a = 1"},
      {"a = 1 b = 2", -1015, "a = 1"},
      {"a = { }", 0, "a = { }"},
      {"a = { b = 1 }", 0, "a =\n{\n   b = 1\n}"},
      {"a = { x y }", 0, "a = { x y }"},
      {"a=\r\n{\r\n b=1\r\n}\r\n", 0, "a =\n{\n   b = 1\n}"},
      {"a = \"x // y\" // comment", 0, "a = \"x // y\""},
      {"a = ab\"cd ef\"gh }", -1020, nullptr},
      {"} a = 1", -1020, nullptr},
      {"a = { x", -1020, nullptr},
      {"a = { x = 1", -1020, nullptr},
      {"a = \"open\nb = 1", -1020, nullptr},
      {"= = 1", -1015, nullptr},
      {"x", -1015, nullptr},
      {"a = { b = 1 c }", -1019, "a =\n{\n   b = 1\n}"},
      {"a = { b = { c = 1 } d = }", -1019, "a =\n{\n   b =\n   {\n      c = 1\n   }\n}"},
      // A key name no key may carry is a parse error, not an exception.
      {"a/b = 1", -1015, nullptr},
      {"r = { ok = 1 bad\\name = 2 }", -1019, "r =\n{\n   ok = 1\n}"},
  };
  for (const Case& c : cases) {
    auto key = read(c.text, c.error);
    if (c.rewritten == nullptr) {
      EXPECT_EQ(key, nullptr) << c.text;
    } else {
      ASSERT_NE(key, nullptr) << c.text;
      EXPECT_EQ(text_of(*key), c.rewritten) << c.text;
    }
  }
}

TEST(ConfKeyFactory, LexerCodes) {
  ConfKeyFactory& f = ConfKeyFactory::get_instance();
  EXPECT_EQ(f.read_lexemes("} x"), -1022);
  EXPECT_EQ(f.read_lexemes("a = {\n"), -1023);
  EXPECT_EQ(f.read_lexemes("a = \"x\n"), -1021);
  EXPECT_EQ(f.read_lexemes("a = {\n}\n}\n{"), -1022);
  ASSERT_EQ(f.read_lexemes("ab\"cd ef\"gh"), 0);
  EXPECT_EQ(f.get_lexemes(), (std::vector<std::string>{"ab", "cd ef", "gh"}));
  ASSERT_EQ(f.read_lexemes("a\"\" \"x\"\"y\""), 0);
  EXPECT_EQ(f.get_lexemes(), (std::vector<std::string>{"a", "", "x\"y"}));
}

TEST(ConfKeyFactory, ListWithEqualsWrittenBareByOldFilesReadsAsSection) {
  auto key = read("a = { x = y }", 0);
  ASSERT_NE(key, nullptr);
  EXPECT_NE(dynamic_cast<ConfKeyMulti*>(key.get()), nullptr);
}

TEST(ConfKeyFactory, DeepNestingIsRefused) {
  auto nested = [](int levels, bool sections) {
    std::string t;
    for (int i = 0; i < levels; ++i) {
      t += sections ? "s = { " : "{ ";
    }
    t += sections ? "k = v " : "v ";
    for (int i = 0; i < levels; ++i) {
      t += "} ";
    }
    return sections ? t : "a = " + t;
  };
  EXPECT_NE(read(nested(ConfKeyFactory::MAX_NESTING, true), 0), nullptr);
  EXPECT_NE(read(nested(ConfKeyFactory::MAX_NESTING, false), 0), nullptr);
  // Deeper texts come back with what was read above the limit, and the error.
  EXPECT_NE(read(nested(100000, true), -1019), nullptr);
  EXPECT_NE(read(nested(100000, false), -1017), nullptr);
}

namespace {

// Random trees over the bytes that matter to the format: quoting characters, structure,
// comment starts, path separators (texts only) and the other lexeme separators.
class TreeMaker {
public:
  std::string text(bool name) {
    static const char alpha[] = "ab =\"{}/\\,\t\n\r\b\v";
    const int n = int(_rng() % 6) + (name ? 1 : 0);
    std::string s;
    for (int i = 0; i < n; ++i) {
      char c = alpha[_rng() % (sizeof(alpha) - 1)];
      s += (name && (c == '/' || c == '\\')) ? 'n' : c;
    }
    return s;
  }
  ConfKeyContentMulti list(int depth) {
    ConfKeyContentMulti l;
    for (int n = int(_rng() % 10); n > 0; --n) {
      if (depth < 2 && _rng() % 4 == 0) {
        l.push_back(list(depth + 1));
      } else {
        l.push_back(ConfKeyContentString(text(false)));
      }
    }
    return l;
  }
  // Sections always hold a key: an empty one reads back as an empty list by design.
  ConfKeyMulti section(const std::string& name, int depth) {
    ConfKeyMulti m(name);
    for (int n = 1 + int(_rng() % 4); n > 0; --n) {
      const unsigned kind = _rng() % 4;
      if (depth < 3 && kind == 0) {
        m.push_back(section(text(true), depth + 1));
      } else if (kind == 1) {
        m.push_back(ConfKeyData(text(true), list(0)));
      } else {
        m.push_back(ConfKeyData(text(true), text(false)));
      }
    }
    return m;
  }

private:
  std::mt19937 _rng{20101};
};

}  // namespace

TEST(ConfKeyFactory, RandomTreesReadBackAsWritten) {
  TreeMaker maker;
  for (int i = 0; i < 2000; ++i) {
    const ConfKeyMulti root = maker.section("Default", 0);
    const std::string written = text_of(root);
    auto back = read(written, 0);
    ASSERT_NE(back, nullptr) << written;
    ASSERT_EQ(text_of(*back), written);
  }
}
