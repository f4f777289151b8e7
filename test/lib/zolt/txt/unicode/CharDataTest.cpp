#include "zolt/txt/unicode/CharData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace zolt::txt::unicode;

TEST(CharData, CaseMappings) {
  const struct {
    long c, upper, lower, title;
  } cases[] = {
      {0x61, 0x41, 0x61, 0x41},      // a: title case defaults to upper case
      {0x41, 0x41, 0x61, 0x41},      // A
      {0xDF, 0xDF, 0xDF, 0xDF},      // sharp s has no simple mapping
      {0x1C6, 0x1C4, 0x1C6, 0x1C5},  // dz with caron: three forms
      {0x3A3, 0x3A3, 0x3C3, 0x3A3},  // Greek capital sigma
      {0x10428, 0x10400, 0x10428, 0x10400},  // Deseret, outside the BMP
      {0x31, 0x31, 0x31, 0x31},
      {0xFF, 0x178, 0xFF, 0x178},    // last of a page, maps into the next one
      {0x100, 0x100, 0x101, 0x100},  // first of a page
      {0x17F, 0x53, 0x17F, 0x53},    // long s: upper case far below
      {0x1C5, 0x1C4, 0x1C6, 0x1C5},  // title case form: maps to itself as title
      {0x1F80, 0x1F88, 0x1F80, 0x1F88},
      {0x1E9E, 0x1E9E, 0xDF, 0x1E9E},  // capital sharp s: lower case only
      {0x23A, 0x23A, 0x2C65, 0x23A},   // large offsets, both directions
      {0x2C65, 0x23A, 0x2C65, 0x23A},
      {0xFF41, 0xFF21, 0xFF41, 0xFF21},  // fullwidth a
      {0x10D0, 0x10D0, 0x10D0, 0x10D0},  // its upper case form came after 5.1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharData::to_upper(c.c), c.upper) << std::hex << c.c;
    EXPECT_EQ(CharData::to_lower(c.c), c.lower) << std::hex << c.c;
    EXPECT_EQ(CharData::to_title(c.c), c.title) << std::hex << c.c;
  }
}

TEST(CharData, PropertiesOfTheRepertoire) {
  const struct {
    long c;
    int categ, line, bidi, digit;
  } cases[] = {
      {0x20, Categ_ZS, LineBreakProp_SP, BidiClass_WS, 0},
      {0x39, Categ_ND, LineBreakProp_NU, BidiClass_EN, 9},
      {0x669, Categ_ND, LineBreakProp_NU, BidiClass_AN, 9},    // Arabic-Indic nine
      {0x5D0, Categ_LO, LineBreakProp_AL, BidiClass_R, 0},     // Hebrew alef
      {0x627, Categ_LO, LineBreakProp_AL, BidiClass_AL, 0},    // Arabic alef
      {0x590, Categ_CN, LineBreakProp_XX, BidiClass_ON, 0},    // unassigned in a right-to-left block
      {0x370, Categ_LU, LineBreakProp_AL, BidiClass_L, 0},     // new in 5.1
      {0x1F600, Categ_CN, LineBreakProp_XX, BidiClass_ON, 0},  // assigned only after 5.1
      {0x9FC3, Categ_LO, LineBreakProp_ID, BidiClass_L, 0},    // last ideograph of 5.1
      {0x9FC4, Categ_CN, LineBreakProp_XX, BidiClass_ON, 0},   // added later
      {0xAC00, Categ_LO, LineBreakProp_H2, BidiClass_L, 0},
      {0xE01, Categ_LO, LineBreakProp_SA, BidiClass_L, 0},
      {0xD800, Categ_CS, LineBreakProp_SG, BidiClass_L, 0},
      {0xE000, Categ_CO, LineBreakProp_XX, BidiClass_L, 0},
      {0xFFFF, Categ_CN, LineBreakProp_XX, BidiClass_ON, 0},   // noncharacter
      {0x29, Categ_PE, LineBreakProp_CL, BidiClass_ON, 0},     // later split off as CP
      {0x10FFFD, Categ_CO, LineBreakProp_XX, BidiClass_L, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharData::get_categ(c.c), c.categ) << std::hex << c.c;
    EXPECT_EQ(CharData::get_line_break_prop(c.c), c.line) << std::hex << c.c;
    EXPECT_EQ(CharData::get_bidi_class(c.c), c.bidi) << std::hex << c.c;
    EXPECT_EQ(CharData::get_digit(c.c), c.digit) << std::hex << c.c;
  }
}

TEST(CharData, BreakPropertiesUseTheValueSetOfTheVersion) {
  EXPECT_EQ(CharData::get_word_break_prop(0x5D0), WordBreakProp_ALETTER);     // later Hebrew_Letter
  EXPECT_EQ(CharData::get_word_break_prop(0x27), WordBreakProp_MIDNUMLET);    // later Single_Quote
  EXPECT_EQ(CharData::get_word_break_prop(0x22), WordBreakProp_OTHER);        // later Double_Quote
  EXPECT_EQ(CharData::get_word_break_prop(0x30A2), WordBreakProp_KATAKANA);
  EXPECT_EQ(CharData::get_word_break_prop(0x200D), WordBreakProp_EXTEND);     // later ZWJ
  EXPECT_EQ(CharData::get_grapheme_break_prop(0x200D), GraphemeBreakProp_EXTEND);
  EXPECT_EQ(CharData::get_grapheme_break_prop(0x0D), GraphemeBreakProp_CR);
  EXPECT_EQ(CharData::get_grapheme_break_prop(0xAC01), GraphemeBreakProp_LVT);
  EXPECT_EQ(CharData::get_grapheme_break_prop(0x903), GraphemeBreakProp_SPACINGMARK);
}

// Every answer of a code point, to compare whole records.
struct Answers {
  int categ, grapheme, line, word, bidi, digit;
  long upper, lower, title;
  bool operator==(const Answers&) const = default;
};

Answers answers_of(long c) {
  return {CharData::get_categ(c),       CharData::get_grapheme_break_prop(c), CharData::get_line_break_prop(c),
          CharData::get_word_break_prop(c), CharData::get_bidi_class(c),       CharData::get_digit(c),
          CharData::to_upper(c),        CharData::to_lower(c),                CharData::to_title(c)};
}

TEST(CharData, CodePointsOutsideTheRangeGetRecordZero) {
  const Answers unassigned = answers_of(0x378);
  EXPECT_EQ(unassigned, (Answers{Categ_CN, GraphemeBreakProp_OTHER, LineBreakProp_XX, WordBreakProp_OTHER, BidiClass_ON,
                                 0, 0x378, 0x378, 0x378}));
  for (long c : {-1L, -0x10000L, -0x7FFFFFFFFFFFFFFFL - 1, 0x110000L, 0x7FFFFFFFFFFFFFFFL}) {
    Answers a = answers_of(c);
    EXPECT_EQ(a.upper, c);
    EXPECT_EQ(a.lower, c);
    EXPECT_EQ(a.title, c);
    a.upper = a.lower = a.title = 0x378;
    EXPECT_EQ(a, unassigned) << c;
  }
}

// The first and last code points of table pages and of the assigned ranges near the ends of
// the lookups, with all their answers.
TEST(CharData, EdgesOfPagesAndOfTheTables) {
  const struct {
    long c;
    Answers a;
  } cases[] = {
      {0x7F, {Categ_CC, GraphemeBreakProp_CONTROL, LineBreakProp_CM, WordBreakProp_OTHER, BidiClass_BN, 0, 0x7F, 0x7F, 0x7F}},
      {0x80, {Categ_CC, GraphemeBreakProp_CONTROL, LineBreakProp_CM, WordBreakProp_OTHER, BidiClass_BN, 0, 0x80, 0x80, 0x80}},
      {0xA0, {Categ_ZS, GraphemeBreakProp_OTHER, LineBreakProp_GL, WordBreakProp_OTHER, BidiClass_CS, 0, 0xA0, 0xA0, 0xA0}},
      {0x180, {Categ_LL, GraphemeBreakProp_OTHER, LineBreakProp_AL, WordBreakProp_ALETTER, BidiClass_L, 0, 0x243, 0x180, 0x243}},
      {0x1FFF, {Categ_CN, GraphemeBreakProp_OTHER, LineBreakProp_XX, WordBreakProp_OTHER, BidiClass_ON, 0, 0x1FFF, 0x1FFF, 0x1FFF}},
      {0x2000, {Categ_ZS, GraphemeBreakProp_OTHER, LineBreakProp_BA, WordBreakProp_OTHER, BidiClass_WS, 0, 0x2000, 0x2000, 0x2000}},
      {0x1D7CE, {Categ_ND, GraphemeBreakProp_OTHER, LineBreakProp_NU, WordBreakProp_NUMERIC, BidiClass_EN, 0, 0x1D7CE, 0x1D7CE, 0x1D7CE}},
      // last code point with a digit value or a case mapping, and the one after it
      {0x1D7FF, {Categ_ND, GraphemeBreakProp_OTHER, LineBreakProp_NU, WordBreakProp_NUMERIC, BidiClass_EN, 9, 0x1D7FF, 0x1D7FF, 0x1D7FF}},
      {0x1D800, {Categ_CN, GraphemeBreakProp_OTHER, LineBreakProp_XX, WordBreakProp_OTHER, BidiClass_ON, 0, 0x1D800, 0x1D800, 0x1D800}},
      {0x2FA1D, {Categ_LO, GraphemeBreakProp_OTHER, LineBreakProp_ID, WordBreakProp_OTHER, BidiClass_L, 0, 0x2FA1D, 0x2FA1D, 0x2FA1D}},
      {0x2FA1E, {Categ_CN, GraphemeBreakProp_OTHER, LineBreakProp_XX, WordBreakProp_OTHER, BidiClass_ON, 0, 0x2FA1E, 0x2FA1E, 0x2FA1E}},
      {0xE0001, {Categ_CF, GraphemeBreakProp_CONTROL, LineBreakProp_CM, WordBreakProp_FORMAT, BidiClass_BN, 0, 0xE0001, 0xE0001, 0xE0001}},
      {0xE01EF, {Categ_MN, GraphemeBreakProp_EXTEND, LineBreakProp_CM, WordBreakProp_EXTEND, BidiClass_NSM, 0, 0xE01EF, 0xE01EF, 0xE01EF}},
      {0xE01F0, {Categ_CN, GraphemeBreakProp_OTHER, LineBreakProp_XX, WordBreakProp_OTHER, BidiClass_ON, 0, 0xE01F0, 0xE01F0, 0xE01F0}},
      {0x10FFFF, {Categ_CN, GraphemeBreakProp_OTHER, LineBreakProp_XX, WordBreakProp_OTHER, BidiClass_ON, 0, 0x10FFFF, 0x10FFFF, 0x10FFFF}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answers_of(c.c), c.a) << std::hex << c.c;
  }
}

TEST(CharData, GraphemeClusterBoundaries) {
  const struct {
    long before, after;
    bool boundary;
  } cases[] = {
      {0x0D, 0x0A, false}, {0x0A, 0x0D, true},   {0x0D, 0x300, true},   {0x61, 0x300, false},
      {0x61, 0x62, true},  {0x1100, 0xAC00, false}, {0xAC00, 0x1100, true}, {0xAC00, 0x1161, false},
      {0xAC01, 0x11A8, false}, {0xAC01, 0x1161, true}, {0x915, 0x903, false}, {0x300, 0x61, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharData::is_grapheme_cluster_boundary(c.before, c.after), c.boundary)
        << std::hex << c.before << " " << c.after;
  }
}

TEST(CharData, WordBreaks) {
  using P = WordBreakProp;
  const P AL = WordBreakProp_ALETTER, NU = WordBreakProp_NUMERIC, MNL = WordBreakProp_MIDNUMLET,
          ML = WordBreakProp_MIDLETTER, MN = WordBreakProp_MIDNUM, EX = WordBreakProp_EXTEND,
          FO = WordBreakProp_FORMAT, OT = WordBreakProp_OTHER, CR = WordBreakProp_CR, LF = WordBreakProp_LF,
          KA = WordBreakProp_KATAKANA, ENL = WordBreakProp_EXTENDNUMLET;
  const struct {
    std::vector<P> props;
    std::vector<int> breaks;
  } cases[] = {
      {{AL, MNL, AL}, {0, 0, 1}},             // e.g. "a.b"
      {{NU, MNL, NU, NU}, {0, 0, 0, 1}},      // "3.14"
      {{AL, MNL}, {1, 1}},                    // full stop at the end
      {{AL, EX, AL}, {0, 0, 1}},
      {{AL, ML, NU}, {1, 1, 1}},              // MidLetter needs letters on both sides
      {{NU, MN, AL}, {1, 1, 1}},
      {{AL, EX, FO, ML, AL}, {0, 0, 0, 0, 1}},  // Extend and Format are transparent
      {{AL, EX, EX}, {0, 0, 1}},              // a run of marks to the end
      {{CR, LF, AL}, {0, 1, 1}},
      {{AL, CR, EX}, {1, 1, 1}},
      {{KA, KA, ENL, AL, OT}, {0, 0, 0, 1, 1}},
      {{OT}, {1}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> out(c.props.size() + 1, 0xEE);
    EXPECT_EQ(CharData::find_word_breaks(out.data(), c.props.data(), long(c.props.size())), long(c.props.size()));
    EXPECT_EQ(out.back(), 0xEE);  // nothing written past the end
    out.pop_back();
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), c.breaks);
  }
  EXPECT_EQ(CharData::find_word_breaks(nullptr, nullptr, 0), 0);
}

TEST(CharData, LineBreaks) {
  using K = LineBreakProp;
  using A = LineBreakAction;
  const K AL = LineBreakProp_AL, SP = LineBreakProp_SP, BK = LineBreakProp_BK, CR = LineBreakProp_CR,
          LF = LineBreakProp_LF, OP = LineBreakProp_OP, CM = LineBreakProp_CM, CL = LineBreakProp_CL,
          NU = LineBreakProp_NU, ID = LineBreakProp_ID, SA = LineBreakProp_SA, XX = LineBreakProp_XX;
  const A P = LineBreakAction_PROHIBITED, I = LineBreakAction_INDIRECT, D = LineBreakAction_DIRECT,
          E = LineBreakAction_EXPLICIT, CI = LineBreakAction_COMBINING_INDIRECT,
          CP = LineBreakAction_COMBINING_PROHIBITED,
          U = LineBreakAction(7);  // marks entries left untouched (7 is within the range of the enum)
  const struct {
    std::vector<K> cls;
    long ret;
    std::vector<A> actions;
  } cases[] = {
      {{AL, SP, AL}, 3, {P, I, E}},
      {{AL, BK, AL}, 2, {P, E, U}},
      {{AL, CR, LF, AL}, 3, {P, P, E, U}},
      {{AL, CR, AL}, 2, {P, E, U}},
      {{ID, ID, AL}, 3, {D, D, E}},
      {{AL, CL, SP, SP, AL}, 5, {P, P, P, D, E}},
      {{OP, SP, AL}, 3, {P, P, E}},             // no break after an opening bracket, even after spaces
      {{AL, SP, CM, AL}, 4, {P, CI, P, E}},     // a mark after a space: break before the mark
      {{OP, CM, AL}, 3, {CP, P, E}},
      {{NU, NU, SP, ID}, 4, {P, P, D, E}},
      {{NU, SP, NU}, 3, {P, I, E}},
      {{SA, SA, SA, AL}, 4, {P, P, P, E}},      // no break found inside a run of SA
      {{AL, SA, SP, AL}, 4, {P, U, I, E}},      // the class after an SA run opens a new context
      {{AL, SA, LineBreakProp_NL, AL}, 3, {P, U, E, U}},
      {{XX, AL}, 2, {P, E}},                    // an unresolved class counts as AL
      {{AL}, 1, {E}},
  };
  for (const auto& c : cases) {
    std::vector<A> out(c.cls.size() + 1, U);
    EXPECT_EQ(CharData::find_line_breaks(out.data(), c.cls.data(), long(c.cls.size()), nullptr), c.ret);
    EXPECT_EQ(out.back(), U);
    out.pop_back();
    EXPECT_EQ(out, c.actions);
  }
  EXPECT_EQ(CharData::find_line_breaks(nullptr, nullptr, 0, nullptr), 0);
}

TEST(CharData, LineBreaksTakeAComplexScriptFunction) {
  // A stand-in dictionary that allows a break after every SA character.
  struct Dict {
    static long fnc(LineBreakAction act[], const LineBreakProp cls[], LineBreakProp, long n) {
      long j = 1;
      for (; j < n && cls[j - 1] == LineBreakProp_SA; ++j) {
        act[j - 1] = LineBreakAction_DIRECT;
      }
      return j;
    }
  };
  const LineBreakProp cls[] = {LineBreakProp_AL, LineBreakProp_SA, LineBreakProp_SA, LineBreakProp_AL};
  LineBreakAction out[4] = {};
  EXPECT_EQ(CharData::find_line_breaks(out, cls, 4, &Dict::fnc), 4);
  EXPECT_EQ(out[3], LineBreakAction_EXPLICIT);
  EXPECT_EQ(out[1], LineBreakAction_DIRECT);
}

}  // namespace
