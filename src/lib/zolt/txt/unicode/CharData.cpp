/*
 * Looks up properties of single code points in paged tables and finds the boundaries between
 * grapheme clusters, words and lines through pairs of classes in the matrices below. The word and
 * line searches take arrays of classes, such as the property getters return, not characters. In
 * their results entry i describes the place after element i. Both add context to the plain pair:
 * words look one neighbour further on each side, and lines remember the class in front of any
 * spaces. No state is kept between calls.
 */
#include "zolt/txt/unicode/CharData.h"

namespace zolt::txt::unicode {

// Grapheme-cluster boundaries, [before][after]: true where a boundary lies.
// Rows and columns: Other CR LF Control Extend Prepend SpacingMark L V T LV LVT
const bool CharData::_table_break_grapheme[GraphemeBreakProp_NBR_ELT][GraphemeBreakProp_NBR_ELT] = {
  // Oth  CR     LF     Ctrl   Ext    Prep   SpMk   L      V      T      LV     LVT
  {true, true, true, true, false, true, false, true, true, true, true, true},             // Other
  {true, true, false, true, true, true, true, true, true, true, true, true},              // CR
  {true, true, true, true, true, true, true, true, true, true, true, true},               // LF
  {true, true, true, true, true, true, true, true, true, true, true, true},               // Control
  {true, true, true, true, false, true, false, true, true, true, true, true},             // Extend
  {false, true, true, true, false, false, false, false, false, false, false, false},     // Prepend
  {true, true, true, true, false, true, false, true, true, true, true, true},             // SpacingMark
  {true, true, true, true, false, true, false, false, false, true, false, false},         // L
  {true, true, true, true, false, true, false, true, false, false, true, true},           // V
  {true, true, true, true, false, true, false, true, true, false, true, true},            // T
  {true, true, true, true, false, true, false, true, false, false, true, true},           // LV
  {true, true, true, true, false, true, false, true, true, false, true, true},            // LVT
};

#define B1 true
#define B0 false
// Rows: before (d), columns: after (c). 13 MidLetter between letters, 14 MidNumLet between
// letters, 15 MidNum between digits, 16 MidNumLet between digits.
const bool CharData::_table_break_word[WordBreakProp_NBR_ELT_EXT][WordBreakProp_NBR_ELT_EXT] = {
  //Oth CR LF NL Ext Fmt Kata ALet MidL MidN MNL Num ENL  13  14  15  16
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // Other
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // CR
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // LF
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // Newline
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // Extend
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // Format
  {B1, B1, B1, B1, B1, B1, B0, B1, B1, B1, B1, B1, B0, B1, B1, B1, B1},  // Katakana
  {B1, B1, B1, B1, B1, B1, B1, B0, B1, B1, B1, B0, B0, B0, B0, B1, B1},  // ALetter
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // MidLetter
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // MidNum
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // MidNumLet
  {B1, B1, B1, B1, B1, B1, B1, B0, B1, B1, B1, B0, B0, B1, B1, B0, B0},  // Numeric
  {B1, B1, B1, B1, B1, B1, B0, B0, B1, B1, B1, B0, B0, B1, B1, B1, B1},  // ExtendNumLet
  {B1, B1, B1, B1, B1, B1, B1, B0, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // 13
  {B1, B1, B1, B1, B1, B1, B1, B0, B1, B1, B1, B1, B1, B1, B1, B1, B1},  // 14
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B0, B1, B1, B1, B1, B1},  // 15
  {B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B1, B0, B1, B1, B1, B1, B1},  // 16
};
#undef B0
#undef B1

// The example pair table of the line-breaking algorithm, [before][after].
// _ direct, % indirect, # combining indirect, @ combining prohibited, ^ prohibited.
#define L_ LineBreakAction_DIRECT
#define LI LineBreakAction_INDIRECT
#define LC LineBreakAction_COMBINING_INDIRECT
#define LK LineBreakAction_COMBINING_PROHIBITED
// Holds even when spaces lie between the two characters, since spaces do not change the class that
// selects the row.
#define LP LineBreakAction_PROHIBITED
// Rows and columns must keep the order of the LineBreakProp values, which serve as indices.
// Spaces, line ends and SA have no row and must be handled before the lookup.
const LineBreakAction CharData::_table_break_line[LineBreakProp_NBR_ELT_TABLE][LineBreakProp_NBR_ELT_TABLE] = {
  // OP CL  QU  GL  NS  EX  SY  IS  PR  PO  NU  AL  ID  IN  HY  BA  BB  B2  ZW  CM  WJ  H2  H3  JL  JV  JT
  {LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LP, LK, LP, LP, LP, LP, LP, LP},  // OP
  {L_, LP, LI, LI, LP, LP, LP, LP, LI, LI, L_, L_, L_, L_, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // CL
  {LP, LP, LI, LI, LI, LP, LP, LP, LI, LI, LI, LI, LI, LI, LI, LI, LI, LI, LP, LC, LP, LI, LI, LI, LI, LI},  // QU
  {LI, LP, LI, LI, LI, LP, LP, LP, LI, LI, LI, LI, LI, LI, LI, LI, LI, LI, LP, LC, LP, LI, LI, LI, LI, LI},  // GL
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, L_, L_, L_, L_, L_, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // NS
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, L_, L_, L_, L_, L_, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // EX
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, L_, LI, L_, L_, L_, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // SY
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, L_, LI, LI, L_, L_, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // IS
  {LI, LP, LI, LI, LI, LP, LP, LP, L_, L_, LI, LI, LI, L_, LI, LI, L_, L_, LP, LC, LP, LI, LI, LI, LI, LI},  // PR
  {LI, LP, LI, LI, LI, LP, LP, LP, L_, L_, LI, LI, L_, L_, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // PO
  {LI, LP, LI, LI, LI, LP, LP, LP, LI, LI, LI, LI, L_, LI, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // NU
  {LI, LP, LI, LI, LI, LP, LP, LP, L_, L_, LI, LI, L_, LI, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // AL
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, LI, L_, L_, L_, LI, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // ID
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, L_, L_, L_, L_, LI, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // IN
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, L_, LI, L_, L_, L_, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // HY
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, L_, L_, L_, L_, L_, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // BA
  {LI, LP, LI, LI, LI, LP, LP, LP, LI, LI, LI, LI, LI, LI, LI, LI, LI, LI, LP, LC, LP, LI, LI, LI, LI, LI},  // BB
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, L_, L_, L_, L_, L_, LI, LI, L_, LP, LP, LC, LP, L_, L_, L_, L_, L_},  // B2
  {L_, L_, L_, L_, L_, L_, L_, L_, L_, L_, L_, L_, L_, L_, L_, L_, L_, L_, LP, L_, L_, L_, L_, L_, L_, L_},  // ZW
  {LI, LP, LI, LI, LI, LP, LP, LP, L_, L_, LI, LI, L_, LI, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, L_},  // CM
  {LI, LP, LI, LI, LI, LP, LP, LP, LI, LI, LI, LI, LI, LI, LI, LI, LI, LI, LP, LC, LP, LI, LI, LI, LI, LI},  // WJ
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, LI, L_, L_, L_, LI, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, LI, LI},  // H2
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, LI, L_, L_, L_, LI, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, LI},  // H3
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, LI, L_, L_, L_, LI, LI, LI, L_, L_, LP, LC, LP, LI, LI, LI, LI, L_},  // JL
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, LI, L_, L_, L_, LI, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, LI, LI},  // JV
  {L_, LP, LI, LI, LI, LP, LP, LP, L_, LI, L_, L_, L_, LI, LI, LI, L_, L_, LP, LC, LP, L_, L_, L_, L_, LI},  // JT
};
#undef L_
#undef LI
#undef LC
#undef LK
#undef LP

// The high bits of the code point choose a page, the low seven bits an entry in it, and that entry
// names a shared record. For 0x3B1 (945) the page is _prop_page_list[7] and the offset 49. Values
// outside the code range take record 0 and never reach the page list.
const CharData::Props& CharData::use_props(long c) {
  if (c < 0 || c > MAX_CODE_POINT) {
    return _prop_list[0];
  }
  const int page = _prop_page_list[c >> PAGE_SHIFT];
  return _prop_list[_prop_index_list[page * PAGE_SIZE + int(c & (PAGE_SIZE - 1))]];
}

const CharData::Side& CharData::use_side(long c) {
  // Code points from SIDE_END up have no page here and use record 0, so that record must hold zero
  // offsets and a zero digit for the mappings to return such input unchanged.
  if (c < 0 || c >= SIDE_END) {
    return _side_list[0];
  }
  const int page = _side_page_list[c >> PAGE_SHIFT];
  return _side_list[_side_index_list[page * PAGE_SIZE + int(c & (PAGE_SIZE - 1))]];
}

Categ CharData::get_categ(long c) { return Categ(use_props(c)._categ); }

GraphemeBreakProp CharData::get_grapheme_break_prop(long c) {
  return GraphemeBreakProp(use_props(c)._grapheme_break_prop);
}

LineBreakProp CharData::get_line_break_prop(long c) { return LineBreakProp(use_props(c)._line_break_prop); }

WordBreakProp CharData::get_word_break_prop(long c) { return WordBreakProp(use_props(c)._word_break_prop); }

BidiClass CharData::get_bidi_class(long c) { return BidiClass(use_props(c)._bidi_class); }

int CharData::get_digit(long c) { return use_side(c)._digit; }

// Storing an offset lets many letters share one record: 'a' (97) with the offset -32 gives 65. The
// result is always a single code point.
long CharData::to_upper(long c) { return c + use_side(c)._upper; }

long CharData::to_lower(long c) { return c + use_side(c)._lower; }

long CharData::to_title(long c) { return c + use_side(c)._title; }

// Only the two neighbours count: Other before Extend finds false, so a letter and its mark stay in
// one cluster.
bool CharData::is_grapheme_cluster_boundary(long c_before, long c_after) {
  return _table_break_grapheme[get_grapheme_break_prop(c_before)][get_grapheme_break_prop(c_after)];
}

namespace {

bool is_ext_or_fmt(WordBreakProp p) { return p == WordBreakProp_EXTEND || p == WordBreakProp_FORMAT; }

bool is_newline(WordBreakProp p) {
  return p == WordBreakProp_CR || p == WordBreakProp_LF || p == WordBreakProp_NEWLINE;
}

// Properties outside the value set count as Other, so that the table is never left.
WordBreakProp clean(WordBreakProp p) {
  return (p >= 0 && p < WordBreakProp_NBR_ELT) ? p : WordBreakProp_OTHER;
}

}  // namespace

// Judges each place by the pair b, c around it plus one neighbour on either side: e precedes b,
// and f follows c with Extend and Format skipped. For ALetter, MidLetter, ALetter the first place
// sees the letter in f and reads table[7][13], the second sees the letter in e and reads
// table[13][7]; both are false, so the result is 0, 0, 1. brk_arr needs room for nbr_elt entries.
long CharData::find_word_breaks(std::uint8_t brk_arr[], const WordBreakProp prop_arr[], long nbr_elt) {
  if (nbr_elt <= 0) {
    return 0;
  }
  WordBreakProp e = WordBreakProp_OTHER;
  long i = 0;
  while (i < nbr_elt - 1) {
    const WordBreakProp b = clean(prop_arr[i]);
    WordBreakProp c = clean(prop_arr[i + 1]);
    // This test must come before the general newline test, which would otherwise split CR from LF.
    if (b == WordBreakProp_CR && c == WordBreakProp_LF) {
      brk_arr[i] = 0;
    } else if (is_newline(b) || is_newline(c)) {
      brk_arr[i] = 1;
    } else {
      if (is_ext_or_fmt(c)) {
        // X (Extend | Format)* acts as X
        brk_arr[i] = 0;
        // i moves to the last element of the run, so the decision below is stored after the run,
        // while b keeps the class of the element in front of it.
        ++i;
        while (i + 1 < nbr_elt && is_ext_or_fmt(clean(prop_arr[i + 1]))) {
          brk_arr[i] = 0;
          ++i;
        }
        if (i + 1 < nbr_elt) {
          c = clean(prop_arr[i + 1]);
        }
      }
      if (i < nbr_elt - 1) {
        int d = b;
        // A middle character joins only between two letters or two digits. Its context value is
        // chosen here from the side before it, and further down from the side after it.
        if (e == WordBreakProp_ALETTER) {
          if (b == WordBreakProp_MIDLETTER) {
            d = WordBreakProp_MIDLETTER_ALETTER;
          } else if (b == WordBreakProp_MIDNUMLET) {
            d = WordBreakProp_MIDNUMLET_ALETTER;
          }
        } else if (e == WordBreakProp_NUMERIC) {
          if (b == WordBreakProp_MIDNUM) {
            d = WordBreakProp_MIDNUM_NUMERIC;
          } else if (b == WordBreakProp_MIDNUMLET) {
            d = WordBreakProp_MIDNUMLET_NUMERIC;
          }
        }
        WordBreakProp f = WordBreakProp_OTHER;
        for (long j = i + 2; j < nbr_elt; ++j) {
          const WordBreakProp p = clean(prop_arr[j]);
          if (!is_ext_or_fmt(p)) {
            f = p;
            break;
          }
        }
        int cc = c;
        if (f == WordBreakProp_ALETTER) {
          if (c == WordBreakProp_MIDLETTER) {
            cc = WordBreakProp_MIDLETTER_ALETTER;
          } else if (c == WordBreakProp_MIDNUMLET) {
            cc = WordBreakProp_MIDNUMLET_ALETTER;
          }
        } else if (f == WordBreakProp_NUMERIC) {
          if (c == WordBreakProp_MIDNUM) {
            cc = WordBreakProp_MIDNUM_NUMERIC;
          } else if (c == WordBreakProp_MIDNUMLET) {
            cc = WordBreakProp_MIDNUMLET_NUMERIC;
          }
        }
        brk_arr[i] = _table_break_word[d][cc] ? 1 : 0;
      }
    }
    // Taking b, not the element at i, keeps skipped marks out of the context for the next place.
    e = b;
    ++i;
  }
  brk_arr[nbr_elt - 1] = 1;
  return nbr_elt;
}

namespace {

// Classes that the caller should have resolved (AI, CB, SG, XX) or that are out of range
// count as AL.
LineBreakProp resolve(LineBreakProp k) {
  if ((k >= 0 && k < LineBreakProp_NBR_ELT_TABLE) || k == LineBreakProp_SA || k == LineBreakProp_SP ||
      (k >= LineBreakProp_BK && k <= LineBreakProp_NL)) {
    return k;
  }
  return LineBreakProp_AL;
}

// The class that opens a context: LF and NL count as BK, SP as WJ.
LineBreakProp start_class(LineBreakProp k) {
  k = resolve(k);
  if (k == LineBreakProp_LF || k == LineBreakProp_NL) {
    return LineBreakProp_BK;
  }
  // A leading space has no row in the pair table, so the WJ row stands in: with AL next it gives
  // INDIRECT, and the space in front makes that a permitted break.
  if (k == LineBreakProp_SP) {
    return LineBreakProp_WJ;
  }
  return k;
}

}  // namespace

// cls is the class in front of the place being judged, with spaces passed over, and action_arr[i -
// 1] is the answer for the place between i - 1 and i. For AL, SP, AL, BK, AL the actions are
// PROHIBITED, INDIRECT, PROHIBITED, EXPLICIT and the result is 4, so the next call starts at the
// last AL. action_arr needs room for nbr_elt entries.
long CharData::find_line_breaks(LineBreakAction action_arr[], const LineBreakProp cls_arr[], long nbr_elt,
                                FindComplexLineBreaksFnc complex_fnc) {
  if (nbr_elt <= 0) {
    return 0;
  }
  if (complex_fnc == nullptr) {
    complex_fnc = &find_complex_line_breaks_default;
  }
  LineBreakProp cls = start_class(cls_arr[0]);
  long i = 1;
  // BK ends the segment at once. CR ends it too unless LF follows, which gets one more round so
  // that the pair stays together.
  while (i < nbr_elt && cls != LineBreakProp_BK &&
         (cls != LineBreakProp_CR || resolve(cls_arr[i]) == LineBreakProp_LF)) {
    const LineBreakProp k = resolve(cls_arr[i]);
    // cls is left alone, so the table later compares the classes around the spaces: OP, SP, AL
    // still gives PROHIBITED before AL.
    if (k == LineBreakProp_SP) {
      action_arr[i - 1] = LineBreakAction_PROHIBITED;
    } else if (k == LineBreakProp_BK || k == LineBreakProp_NL || k == LineBreakProp_LF) {
      action_arr[i - 1] = LineBreakAction_PROHIBITED;
      cls = LineBreakProp_BK;
    } else if (k == LineBreakProp_CR) {
      action_arr[i - 1] = LineBreakAction_PROHIBITED;
      cls = LineBreakProp_CR;
    } else if (cls == LineBreakProp_SA || k == LineBreakProp_SA) {
      // The callback's arrays start at element i - 1, so its first action is the place in front of
      // element i. The guard below keeps a negative result from moving i back.
      const long covered = complex_fnc(action_arr + i - 1, cls_arr + i - 1, cls, nbr_elt - i + 1);
      if (covered > 0) {
        i += covered;
      }
      if (i < nbr_elt) {
        // The class after the run starts a new context, as the first class does.
        cls = start_class(cls_arr[i]);
      }
    } else {
      const bool after_space = resolve(cls_arr[i - 1]) == LineBreakProp_SP;
      // Both indices are inside the table here: the branches above took every k without a row, and
      // cls can no longer be BK, CR or SA.
      const LineBreakAction a = _table_break_line[cls][k];
      action_arr[i - 1] = a;
      if (a == LineBreakAction_INDIRECT) {
        // AL, AL becomes PROHIBITED, while AL, SP, AL stays INDIRECT and permits the break after
        // the space.
        action_arr[i - 1] = after_space ? LineBreakAction_INDIRECT : LineBreakAction_PROHIBITED;
        cls = k;
      } else if (a == LineBreakAction_COMBINING_PROHIBITED) {
        if (after_space) {
          cls = k;
        }
      } else if (a == LineBreakAction_COMBINING_INDIRECT) {
        if (after_space) {
          cls = k;
        } else {
          // Without a space the mark belongs to its base, so cls must stay that of the base: after
          // ID, CM the next AL finds DIRECT in the ID row, where the CM row would give INDIRECT.
          action_arr[i - 1] = LineBreakAction_PROHIBITED;
        }
      } else {
        cls = k;
      }
    }
    ++i;
  }
  // i can pass nbr_elt after the complex branch, so it is clamped before it serves as an index and
  // as the result.
  const long m = i < nbr_elt ? i : nbr_elt;
  action_arr[m - 1] = LineBreakAction_EXPLICIT;
  return m;
}

// Does no analysis of the script: every action it writes is PROHIBITED, so it offers no break
// inside an SA run. The result is at least 1, so the caller's index moves on.
long CharData::find_complex_line_breaks_default(LineBreakAction action_arr[], const LineBreakProp cls_arr[],
                                                LineBreakProp /*cls_before*/, long nbr_elt) {
  if (nbr_elt <= 1) {
    return 1;
  }
  for (long j = 1; j < nbr_elt; ++j) {
    action_arr[j - 1] = LineBreakAction_PROHIBITED;
    if (cls_arr[j - 1] != LineBreakProp_SA) {
      return j;
    }
  }
  return nbr_elt;
}

}  // namespace zolt::txt::unicode
