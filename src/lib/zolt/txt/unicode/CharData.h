#pragma once

#include <cstdint>

namespace zolt::txt::unicode {

// General category: 16 × major class + minor index.
enum Categ {
  Categ_LU = 0, Categ_LL = 1, Categ_LT = 2, Categ_LM = 3, Categ_LO = 4,
  Categ_MN = 16, Categ_MC = 17, Categ_ME = 18,
  Categ_ND = 32, Categ_NL = 33, Categ_NO = 34,
  Categ_PC = 48, Categ_PD = 49, Categ_PS = 50, Categ_PE = 51, Categ_PI = 52, Categ_PF = 53, Categ_PO = 54,
  Categ_SM = 64, Categ_SC = 65, Categ_SK = 66, Categ_SO = 67,
  Categ_ZS = 80, Categ_ZL = 81, Categ_ZP = 82,
  Categ_CC = 96, Categ_CF = 97, Categ_CS = 98, Categ_CO = 99, Categ_CN = 100
};

enum GraphemeBreakProp {
  GraphemeBreakProp_OTHER = 0,
  GraphemeBreakProp_CR,
  GraphemeBreakProp_LF,
  GraphemeBreakProp_CONTROL,
  GraphemeBreakProp_EXTEND,
  GraphemeBreakProp_PREPEND,
  GraphemeBreakProp_SPACINGMARK,
  GraphemeBreakProp_L,
  GraphemeBreakProp_V,
  GraphemeBreakProp_T,
  GraphemeBreakProp_LV,
  GraphemeBreakProp_LVT,

  GraphemeBreakProp_NBR_ELT
};

enum WordBreakProp {
  WordBreakProp_OTHER = 0,
  WordBreakProp_CR,
  WordBreakProp_LF,
  WordBreakProp_NEWLINE,
  WordBreakProp_EXTEND,
  WordBreakProp_FORMAT,
  WordBreakProp_KATAKANA,
  WordBreakProp_ALETTER,
  WordBreakProp_MIDLETTER,
  WordBreakProp_MIDNUM,
  WordBreakProp_MIDNUMLET,
  WordBreakProp_NUMERIC,
  WordBreakProp_EXTENDNUMLET,

  WordBreakProp_NBR_ELT,

  // Context values, only inside the word-boundary search
  WordBreakProp_MIDLETTER_ALETTER = WordBreakProp_NBR_ELT,  // MidLetter between letters
  WordBreakProp_MIDNUMLET_ALETTER,                           // MidNumLet between letters
  WordBreakProp_MIDNUM_NUMERIC,                              // MidNum between digits
  WordBreakProp_MIDNUMLET_NUMERIC,                           // MidNumLet between digits

  WordBreakProp_NBR_ELT_EXT
};

enum LineBreakProp {
  LineBreakProp_OP = 0,
  LineBreakProp_CL,
  LineBreakProp_QU,
  LineBreakProp_GL,
  LineBreakProp_NS,
  LineBreakProp_EX,
  LineBreakProp_SY,
  LineBreakProp_IS,
  LineBreakProp_PR,
  LineBreakProp_PO,
  LineBreakProp_NU,
  LineBreakProp_AL,
  LineBreakProp_ID,
  LineBreakProp_IN,
  LineBreakProp_HY,
  LineBreakProp_BA,
  LineBreakProp_BB,
  LineBreakProp_B2,
  LineBreakProp_ZW,
  LineBreakProp_CM,
  LineBreakProp_WJ,
  LineBreakProp_H2,
  LineBreakProp_H3,
  LineBreakProp_JL,
  LineBreakProp_JV,
  LineBreakProp_JT,

  LineBreakProp_NBR_ELT_TABLE,  // classes of the pair table end here

  LineBreakProp_SA = LineBreakProp_NBR_ELT_TABLE,
  LineBreakProp_SP,
  LineBreakProp_BK = 29,
  LineBreakProp_CR,
  LineBreakProp_LF,
  LineBreakProp_NL,
  LineBreakProp_CB,
  LineBreakProp_SG,
  LineBreakProp_AI,
  LineBreakProp_XX
};

enum BidiClass {
  BidiClass_L = 0,
  BidiClass_LRE,
  BidiClass_LRO,
  BidiClass_R,
  BidiClass_AL,
  BidiClass_RLE,
  BidiClass_RLO,
  BidiClass_PDF,
  BidiClass_EN,
  BidiClass_ES,
  BidiClass_ET,
  BidiClass_AN,
  BidiClass_CS,
  BidiClass_NSM,
  BidiClass_BN,
  BidiClass_B,
  BidiClass_S,
  BidiClass_WS,
  BidiClass_ON
};

enum LineBreakAction {
  LineBreakAction_DIRECT = 0,            // a break is allowed here
  LineBreakAction_INDIRECT,              // allowed because spaces precede it
  LineBreakAction_COMBINING_INDIRECT,    // a combining mark after a space: break before the mark
  LineBreakAction_COMBINING_PROHIBITED,  // a combining mark after OP: no break
  LineBreakAction_PROHIBITED,            // no break here
  LineBreakAction_EXPLICIT               // mandatory break (end of the segment)
};

// Complex-script line breaking (SA runs): fills actions from the first character on and
// returns the number of characters covered.
typedef long (*FindComplexLineBreaksFnc)(LineBreakAction action_arr[], const LineBreakProp cls_arr[],
                                         LineBreakProp cls_before, long nbr_elt);

// Unicode 5.1.0 character data and the boundary rules of that version. Code points below 0
// or above 0x10FFFF are unassigned characters.
class CharData {
public:
  static Categ get_categ(long c);
  static GraphemeBreakProp get_grapheme_break_prop(long c);
  static LineBreakProp get_line_break_prop(long c);
  static WordBreakProp get_word_break_prop(long c);
  static BidiClass get_bidi_class(long c);
  static int get_digit(long c);  // decimal digit value of a category Nd character, else 0

  static long to_upper(long c);
  static long to_lower(long c);
  static long to_title(long c);

  static bool is_grapheme_cluster_boundary(long c_before, long c_after);

  // brk_arr[i] = 1 marks a boundary between characters i and i + 1; the last entry is always
  // 1. Returns nbr_elt.
  static long find_word_breaks(std::uint8_t brk_arr[], const WordBreakProp prop_arr[], long nbr_elt);

  // Finds the breaks of one line: the characters up to and including the first mandatory
  // break, or all of them. Returns the number of characters processed; call again from there
  // for the rest. Classes AI, CB, SG and XX should be resolved by the caller; any class that
  // is still outside the pair table counts as AL. complex_fnc may be null for the default.
  static long find_line_breaks(LineBreakAction action_arr[], const LineBreakProp cls_arr[], long nbr_elt,
                               FindComplexLineBreaksFnc complex_fnc);
  static long find_complex_line_breaks_default(LineBreakAction action_arr[], const LineBreakProp cls_arr[],
                                               LineBreakProp cls_before, long nbr_elt);

  static constexpr long MAX_CODE_POINT = 0x10FFFF;

private:
  // Two lookups (CharDataTables.cpp, made by tools/unicode/gen_char_data.py), each a page list
  // over the code points and deduplicated pages of PAGE_SIZE 8-bit record indices: the
  // properties of every code point, and the case mappings and digit values, which only code
  // points below SIDE_END have.
  static constexpr int PAGE_SHIFT = 7;
  static constexpr int PAGE_SIZE = 1 << PAGE_SHIFT;
  static constexpr int NBR_PROP_PAGES = (MAX_CODE_POINT + 1) >> PAGE_SHIFT;
  // Only code points below SIDE_END have a case mapping or a digit value.
  static constexpr long SIDE_END = 0x1D800;
  static constexpr int NBR_SIDE_PAGES = SIDE_END >> PAGE_SHIFT;

  struct Props {
    std::uint8_t _categ;
    std::uint8_t _grapheme_break_prop;
    std::uint8_t _line_break_prop;
    std::uint8_t _word_break_prop;
    std::uint8_t _bidi_class;
  };
  // Case mappings as offsets from the code point (0: maps to itself), digit value.
  struct Side {
    std::int32_t _upper;
    std::int32_t _lower;
    std::int32_t _title;
    std::int32_t _digit;
  };

  static const Props& use_props(long c);
  static const Side& use_side(long c);

  static const std::uint8_t _prop_page_list[NBR_PROP_PAGES];
  static const std::uint8_t _prop_index_list[];
  static const Props _prop_list[];
  static const std::uint8_t _side_page_list[NBR_SIDE_PAGES];
  static const std::uint8_t _side_index_list[];
  static const Side _side_list[];
  static const bool _table_break_grapheme[GraphemeBreakProp_NBR_ELT][GraphemeBreakProp_NBR_ELT];
  static const bool _table_break_word[WordBreakProp_NBR_ELT_EXT][WordBreakProp_NBR_ELT_EXT];
  static const LineBreakAction _table_break_line[LineBreakProp_NBR_ELT_TABLE][LineBreakProp_NBR_ELT_TABLE];
};

}  // namespace zolt::txt::unicode
