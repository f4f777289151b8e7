// Inside class ClawmereGui (no include guard), after the window pointer: the first edition's
// window and table sizes and its background items and splits.
public:
  enum { NBR_PIC = 147, NBR_FONTS = 1 };
  static constexpr int W_TOTAL = 522;
  static constexpr int H_TOTAL = 400;

private:
  direzi::BackgroundItem _bkg_edit;
  direzi::BackgroundItem _bkg_main;
  direzi::BackgroundItem _bkg_preset;
  direzi::BackgroundItem _bkg_setup;
  direzi::BackgroundSplit _bkg_top{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::BackgroundSplit _bkg_bottom{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::BackgroundSplit _bkg_root{direzi::SPTreeSplit::Type_VERTICAL};
