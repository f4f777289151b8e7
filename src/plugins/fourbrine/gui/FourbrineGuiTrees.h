// Inside class FourbrineGui (no include guard), in its private part: the first edition's own
// parts of the background tree under the top row (the modulation strip, then a left column of
// three tiles and a right one of two), and an accessor of them for the tests. Another edition
// gives its own file of this name.
public:
  direzi::BackgroundItem& use_bkg_sub_r_b() { return _bkg_sub_r_b; }

private:
  direzi::BackgroundItem _bkg_mod;
  direzi::BackgroundSplit _bkg_split_sub{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::BackgroundSplit _bkg_split_sub_l{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::BackgroundSplit _bkg_split_sub_r{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::BackgroundItem _bkg_sub_l_t;
  direzi::BackgroundItem _bkg_sub_l_m;
  direzi::BackgroundItem _bkg_sub_l_b;
  direzi::BackgroundItem _bkg_sub_r_t;
  direzi::BackgroundItem _bkg_sub_r_b;
