// Inside class FourbrineGui (no include guard), in its private part: the second edition's own
// parts of the trees, the main background under the top row and the empty 8-pixel column left
// of the bands, and an accessor for the tests.
public:
  direzi::BackgroundItem& use_bkg_main() { return _bkg_main; }

private:
  direzi::BackgroundItem _bkg_main;
  direzi::CtrlGroupItem _band_offset_cgi;
