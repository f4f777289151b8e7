#!/usr/bin/env python3
"""Generates the character tables of zolt::txt::unicode::CharData.

The tables describe the repertoire of Unicode 5.1.0: every code point whose age
(DerivedAge.txt) is later than 5.1 is left unassigned (record 0). The property values come
from the Unicode Character Database given on the command line (normally Debian's
unicode-data package, a later version); where a later version splits or adds a property
value, it is folded back into the value set of 5.1 (see FOLD_* below). Properties that a
later version changed for an old character keep the later value.

Regenerate with:
    python3 tools/unicode/gen_char_data.py /usr/share/unicode src/lib/zolt/txt/unicode/CharDataTables.cpp
With --check in front of the arguments, the script only compares its output with the file and
exits with 1 when they differ (77, a skip, when the file was made from another version of the
database).
"""

import io

import os
import re
import sys

MAX_CP = 0x10FFFF
NBR_CP = MAX_CP + 1
MAX_AGE = (5, 1)

CATEG = {
    'Lu': 0, 'Ll': 1, 'Lt': 2, 'Lm': 3, 'Lo': 4,
    'Mn': 16, 'Mc': 17, 'Me': 18,
    'Nd': 32, 'Nl': 33, 'No': 34,
    'Pc': 48, 'Pd': 49, 'Ps': 50, 'Pe': 51, 'Pi': 52, 'Pf': 53, 'Po': 54,
    'Sm': 64, 'Sc': 65, 'Sk': 66, 'So': 67,
    'Zs': 80, 'Zl': 81, 'Zp': 82,
    'Cc': 96, 'Cf': 97, 'Cs': 98, 'Co': 99, 'Cn': 100,
}
CATEG_CN = CATEG['Cn']

GRAPHEME = {
    'Other': 0, 'CR': 1, 'LF': 2, 'Control': 3, 'Extend': 4, 'Prepend': 5,
    'SpacingMark': 6, 'L': 7, 'V': 8, 'T': 9, 'LV': 10, 'LVT': 11,
}
# Values added after 5.1, folded into the 5.1 set.
FOLD_GRAPHEME = {'ZWJ': 'Extend', 'Regional_Indicator': 'Other',
                 'E_Base': 'Other', 'E_Modifier': 'Extend', 'Glue_After_Zwj': 'Other',
                 'E_Base_GAZ': 'Other'}

WORD = {
    'Other': 0, 'CR': 1, 'LF': 2, 'Newline': 3, 'Extend': 4, 'Format': 5,
    'Katakana': 6, 'ALetter': 7, 'MidLetter': 8, 'MidNum': 9, 'MidNumLet': 10,
    'Numeric': 11, 'ExtendNumLet': 12,
}
FOLD_WORD = {'ZWJ': 'Extend', 'Regional_Indicator': 'Other', 'Hebrew_Letter': 'ALetter',
             'Single_Quote': 'MidNumLet', 'Double_Quote': 'Other', 'WSegSpace': 'Other',
             'E_Base': 'Other', 'E_Modifier': 'Extend', 'Glue_After_Zwj': 'Other',
             'E_Base_GAZ': 'Other'}

LINE = {
    'OP': 0, 'CL': 1, 'QU': 2, 'GL': 3, 'NS': 4, 'EX': 5, 'SY': 6, 'IS': 7, 'PR': 8,
    'PO': 9, 'NU': 10, 'AL': 11, 'ID': 12, 'IN': 13, 'HY': 14, 'BA': 15, 'BB': 16,
    'B2': 17, 'ZW': 18, 'CM': 19, 'WJ': 20, 'H2': 21, 'H3': 22, 'JL': 23, 'JV': 24,
    'JT': 25, 'SA': 26, 'SP': 27, 'BK': 29, 'CR': 30, 'LF': 31, 'NL': 32, 'CB': 33,
    'SG': 34, 'AI': 35, 'XX': 36,
}
FOLD_LINE = {'CP': 'CL', 'CJ': 'NS', 'HL': 'AL', 'ZWJ': 'CM', 'RI': 'AL', 'EB': 'ID',
             'EM': 'CM', 'AK': 'AL', 'AP': 'AL', 'AS': 'AL', 'VF': 'CM', 'VI': 'CM'}
LINE_XX = LINE['XX']

BIDI = {
    'L': 0, 'LRE': 1, 'LRO': 2, 'R': 3, 'AL': 4, 'RLE': 5, 'RLO': 6, 'PDF': 7, 'EN': 8,
    'ES': 9, 'ET': 10, 'AN': 11, 'CS': 12, 'NSM': 13, 'BN': 14, 'B': 15, 'S': 16,
    'WS': 17, 'ON': 18,
}
FOLD_BIDI = {'LRI': 'ON', 'RLI': 'ON', 'FSI': 'ON', 'PDI': 'ON'}
BIDI_ON = BIDI['ON']

UNASSIGNED_PROPS = (CATEG_CN, GRAPHEME['Other'], LINE_XX, WORD['Other'], BIDI_ON)
UNASSIGNED_SIDE = (0, 0, 0, 0)

# Code points per page of the lookups, and the end of the side lookup (CharData.h has both).
PAGE_SIZE = 128
SIDE_END = 0x1D800


def prop_lines(path):
    """Yields (first, last, value) for every data line of a UCD property file."""
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            fields = [x.strip() for x in line.split(';')]
            rng = fields[0].split('..')
            first = int(rng[0], 16)
            last = int(rng[1], 16) if len(rng) > 1 else first
            yield first, last, fields[1]


def value_of(name, table, fold, what):
    name = fold.get(name, name)
    if name not in table:
        sys.exit('unknown %s value %r' % (what, name))
    return table[name]


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == '--check'
    if check:
        args = args[1:]
    if len(args) != 2:
        sys.exit(__doc__)
    ucd, out_path = args

    def ucd_file(*names):
        for n in names:
            p = os.path.join(ucd, n)
            if os.path.exists(p):
                return p
        sys.exit('missing %s in %s' % (names[0], ucd))

    with open(ucd_file('DerivedAge.txt'), encoding='utf-8') as f:
        db_version = f.readline().lstrip('#').strip()

    in_repertoire = bytearray(NBR_CP)
    for first, last, age in prop_lines(ucd_file('DerivedAge.txt')):
        major, minor = (int(x) for x in age.split('.')[:2])
        if (major, minor) <= MAX_AGE:
            in_repertoire[first:last + 1] = b'\x01' * (last - first + 1)

    categ = [CATEG_CN] * NBR_CP
    bidi = [BIDI_ON] * NBR_CP
    digit = [0] * NBR_CP
    upper = [0] * NBR_CP
    lower = [0] * NBR_CP
    title = [0] * NBR_CP
    with open(ucd_file('UnicodeData.txt'), encoding='utf-8') as f:
        range_first = None
        for line in f:
            fld = line.rstrip('\n').split(';')
            cp = int(fld[0], 16)
            if fld[1].endswith(', First>'):
                range_first = cp
                continue
            first = range_first if fld[1].endswith(', Last>') else cp
            range_first = None
            c = value_of(fld[2], CATEG, {}, 'category')
            b = value_of(fld[4], BIDI, FOLD_BIDI, 'bidi class')
            for x in range(first, cp + 1):
                categ[x] = c
                bidi[x] = b
            if first != cp:
                continue
            if fld[2] == 'Nd':
                digit[cp] = int(fld[6])
            up = int(fld[12], 16) if fld[12] else 0
            lo = int(fld[13], 16) if fld[13] else 0
            ti = int(fld[14], 16) if fld[14] else up
            # A mapping onto a character outside the repertoire does not exist yet.
            upper[cp], lower[cp], title[cp] = (
                m if m != cp and in_repertoire[m] else 0 for m in (up, lo, ti))

    def load(name, table, fold, what, default):
        vals = [default] * NBR_CP
        for first, last, v in prop_lines(name):
            n = value_of(v, table, fold, what)
            for x in range(first, last + 1):
                vals[x] = n
        return vals

    grapheme = load(ucd_file('auxiliary/GraphemeBreakProperty.txt', 'GraphemeBreakProperty.txt'),
                    GRAPHEME, FOLD_GRAPHEME, 'grapheme break', GRAPHEME['Other'])
    word = load(ucd_file('auxiliary/WordBreakProperty.txt', 'WordBreakProperty.txt'),
                WORD, FOLD_WORD, 'word break', WORD['Other'])
    line_brk = load(ucd_file('LineBreak.txt'), LINE, FOLD_LINE, 'line break', LINE_XX)

    # Two lookups, each a page list and pages of 8-bit record indices: the properties of every
    # code point, and the side records (case mappings as offsets, digit value) of the code
    # points below SIDE_END, the only ones that have any.
    prop_rec = {UNASSIGNED_PROPS: 0}
    side_rec = {UNASSIGNED_SIDE: 0}
    cp_prop = [0] * NBR_CP
    cp_side = [0] * NBR_CP
    for cp in range(NBR_CP):
        if not in_repertoire[cp] or categ[cp] == CATEG_CN:
            continue
        p = (categ[cp], grapheme[cp], line_brk[cp], word[cp], bidi[cp])
        cp_prop[cp] = prop_rec.setdefault(p, len(prop_rec))
        s = tuple(m - cp if m != 0 else 0 for m in (upper[cp], lower[cp], title[cp])) + (digit[cp],)
        cp_side[cp] = side_rec.setdefault(s, len(side_rec))
    if any(cp_side[SIDE_END:]):
        sys.exit('a case mapping or digit at or above 0x%X: raise SIDE_END here and in CharData.h' % SIDE_END)

    def paged(values, what):
        page_list = []
        pages = []
        page_index = {}
        for blk in range(len(values) // PAGE_SIZE):
            page = tuple(values[blk * PAGE_SIZE:(blk + 1) * PAGE_SIZE])
            page_list.append(page_index.setdefault(page, len(page_index)))
            if page_list[-1] == len(pages):
                pages.append(page)
        if len(pages) > 256 or max(values) > 255:
            sys.exit('too many %s pages or records for 8-bit indices' % what)
        return page_list, [v for pg in pages for v in pg], len(pages)


    def rows(values, per_line, fmt):
        out = []
        for i in range(0, len(values), per_line):
            out.append('  ' + ' '.join(fmt % v for v in values[i:i + per_line]))
        return '\n'.join(out)

    def array(f, decl, values, per_line):
        f.write('%s = {\n' % decl)
        f.write(rows(['%d,' % v for v in values], per_line, '%s') + '\n};\n\n')

    f = io.StringIO()
    f.write('// Generated by tools/unicode/gen_char_data.py from the Unicode Character Database,\n')
    f.write('// restricted to the repertoire of Unicode 5.1.0. Do not edit: regenerate with\n')
    f.write('//   python3 tools/unicode/gen_char_data.py /usr/share/unicode '
            'src/lib/zolt/txt/unicode/CharDataTables.cpp\n')
    f.write('// Database: %s\n\n' % db_version)
    f.write('#include "zolt/txt/unicode/CharData.h"\n\n')
    f.write('namespace zolt::txt::unicode {\n\n')
    # The page lists have their lengths written out, so that a CharData.h that disagrees on
    # PAGE_SIZE or SIDE_END does not compile.
    def lookup(name, rec_type, lookup_pages, records, comment):
        page_list, flat, nbr_pages = lookup_pages
        array(f, 'const std::uint8_t CharData::_%s_page_list[%d]' % (name, len(page_list)), page_list, 24)
        array(f, 'const std::uint8_t CharData::_%s_index_list[%d * %d]' % (name, nbr_pages, PAGE_SIZE), flat, 32)
        f.write('// %s\n' % comment)
        f.write('const CharData::%s CharData::_%s_list[%d] = {\n' % (rec_type, name, len(records)))
        for r in records:
            f.write('  {%s},\n' % ', '.join('%d' % v for v in r))
        f.write('};\n\n')

    lookup('prop', 'Props', paged(cp_prop, 'property'), prop_rec,
           'categ, grapheme break, line break, word break, bidi class')
    lookup('side', 'Side', paged(cp_side[:SIDE_END], 'side'), side_rec,
           'offsets to the upper, lower and title case mappings, digit value')
    f.write('}  // namespace zolt::txt::unicode\n')
    text = f.getvalue()
    if check:
        with open(out_path, encoding='utf-8', newline='') as g:
            old = g.read()
            if ('// Database: %s\n' % db_version) not in old:
                print('%s was made from another database than %s: not compared' % (out_path, db_version))
                sys.exit(77)
            if old != text:
                sys.exit('%s is not what the script makes from %s: regenerate it' % (out_path, ucd))
        print('%s is up to date' % out_path)
        return
    with open(out_path, 'w', encoding='utf-8', newline='\n') as g:
        g.write(text)
    print('%d property records, %d side records -> %s' % (len(prop_rec), len(side_rec), out_path))


if __name__ == '__main__':
    main()
