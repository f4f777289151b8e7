#pragma once

#include "zolt/dsp/wnd/WndInterface.h"

namespace zolt::dsp::wnd {

// Symmetric minimum side-lobe cosine-sum window of order + 1 terms (order 1 to 10; other orders
// are brought into that range).
class CosineSum : public WndInterface {
public:
  static constexpr int MIN_ORDER = 1;
  static constexpr int MAX_ORDER = 10;
  static constexpr int MAX_NBR_TERMS = MAX_ORDER + 1;

  struct Row {
    int _nbr_terms;
    double _side_lobe_db;  // highest side lobe below the main lobe
    double _coef_arr[MAX_NBR_TERMS];
  };

  explicit CosineSum(int order);

  void set_order(int order);
  int get_order() const { return _order; }

  static const Row& use_row(int order);

protected:
  void do_make_win(double* data, long nbr_spl) override;

private:
  static int clamp_order(int order);

  int _order;
};

}  // namespace zolt::dsp::wnd
