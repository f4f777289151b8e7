// Inside class ClawmereGui (no include guard), after the window pointer: the second edition's
// window and table sizes, the band backgrounds it swaps and its background items and splits.
public:
  enum { NBR_PIC = 192, NBR_FONTS = 2 };
  static constexpr int W_TOTAL = 609;
  static constexpr int H_TOTAL = 282;

  // Band panel 1, 2 or 3 shows its replacement picture (erase) or its own background (show);
  // other bands, and a band already in that state, change nothing. The master section calls
  // these before it changes the band's shown flag.
  void erase_bkg_band(int band);
  void show_bkg_band(int band);

  // For the tests: the background item showing the picture of that name, null when none.
  const direzi::BackgroundItem* find_bkg(const char* name_0) const;

private:
  // The band's own background and its replacement, for bands 1 to 3; null for others.
  direzi::BackgroundItem* bkg_band(int band, bool shown);

  direzi::BackgroundItem _bkg_edit;
  direzi::BackgroundItem _bkg_master;
  direzi::BackgroundItem _bkg_band[4];
  direzi::BackgroundItem _bkg_tip[3];
  direzi::BackgroundItem _bkg_top;
  direzi::BackgroundSplit _bkg_band_area{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::BackgroundSplit _bkg_band_row{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::BackgroundItem _bkg_presets;
  direzi::BackgroundItem _bkg_info;
  direzi::BackgroundSplit _bkg_top_row{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::BackgroundSplit _bkg_main_row{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::BackgroundSplit _bkg_root{direzi::SPTreeSplit::Type_VERTICAL};
