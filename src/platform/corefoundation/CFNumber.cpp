/*
 * Stores a number as either an int64 or a double, with _float_flag telling which member counts,
 * and converts when it is read. CFNumberCreate widens the caller's value to one of these two;
 * CFNumberGetValue converts it to the asked type, writes the result and reports whether the value
 * survived. Numbers are not changed after creation.
 */
#include "platform/corefoundation/CFNumber.h"

#include "platform/corefoundation/CFRuntime.h"

#include <cmath>
#include <cstring>

namespace {

CFTypeID number_type_id() {
  static const CFTypeID id = platform_cf::cf_register_type();
  return id;
}

class Number : public platform_cf::CFObject {
public:
  Number() : CFObject(number_type_id()) {}
  bool equal(const CFObject& other) const override {
    if (other.type_id() != type_id()) return false;
    const Number& o = static_cast<const Number&>(other);
    // Two integers compare as int64, since 9007199254740992 and 9007199254740993 become the same
    // double. A mixed pair compares as doubles, so 3 equals 3.0.
    return _float_flag || o._float_flag ? as_double() == o.as_double() : _i == o._i;
  }
  CFHashCode hash() const override { return CFHashCode(_float_flag ? int64_t(_d) : _i); }
  double as_double() const { return _float_flag ? _d : double(_i); }
  bool _float_flag = false;
  int64_t _i = 0;
  double _d = 0;
};

bool is_float(CFNumberType t) {
  return t == kCFNumberFloat32Type || t == kCFNumberFloat64Type || t == kCFNumberFloatType ||
         t == kCFNumberDoubleType;
}

// Width in bytes of an integer type, 0 for anything else. CFNumberCreate reads this many bytes, so
// the 8 for long needs a platform with 64-bit long.
int int_size(CFNumberType t) {
  switch (t) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType:
      return 1;
    case kCFNumberSInt16Type:
    case kCFNumberShortType:
      return 2;
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
      return 4;
    case kCFNumberSInt64Type:
    case kCFNumberLongType:
    case kCFNumberLongLongType:
    case kCFNumberCFIndexType:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

extern "C" {

CFTypeID CFNumberGetTypeID(void) { return number_type_id(); }

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType t, const void* p) {
  if (p == nullptr) return nullptr;
  Number* n = new Number;
  if (is_float(t)) {
    n->_float_flag = true;
    n->_d = (t == kCFNumberFloat32Type || t == kCFNumberFloatType) ? double(*static_cast<const float*>(p))
                                                                    : *static_cast<const double*>(p);
  } else {
    switch (int_size(t)) {
      case 1: n->_i = *static_cast<const int8_t*>(p); break;
      case 2: n->_i = *static_cast<const int16_t*>(p); break;
      case 4: n->_i = *static_cast<const int32_t*>(p); break;
      case 8: n->_i = *static_cast<const int64_t*>(p); break;
      default: delete n; return nullptr;
    }
  }
  return reinterpret_cast<CFNumberRef>(static_cast<platform_cf::CFObject*>(n));
}

Boolean CFNumberIsFloatType(CFNumberRef number) {
  const Number* n = platform_cf::cf_cast<Number>(number, number_type_id());
  return n != nullptr && n->_float_flag;
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType t, void* p) {
  const Number* n = platform_cf::cf_cast<Number>(number, number_type_id());
  if (n == nullptr || p == nullptr) return false;
  if (t == kCFNumberFloat32Type || t == kCFNumberFloatType) {
    const float f = float(n->as_double());
    std::memcpy(p, &f, sizeof(f));
    // True when the float converts back to the same value: 0.5 does, 0.1 stored as a double does
    // not. NaN never equals itself and needs its own test.
    return double(f) == n->as_double() || std::isnan(f);
  }
  if (is_float(t)) {
    const double d = n->as_double();
    std::memcpy(p, &d, sizeof(d));
    return n->_float_flag || int64_t(d) == n->_i;
  }
  int64_t v = 0;
  bool exact = true;
  if (n->_float_flag) {
    const double d = n->_d;
    // NaN fails both comparisons and lands here too. The bounds lie just inside the int64 range,
    // which keeps the cast below defined; outside them 0 is written and the call returns false.
    if (!(d >= -9.2e18 && d <= 9.2e18)) {
      v = 0;
      exact = false;
    } else {
      v = int64_t(d);
      exact = double(v) == d;
    }
  } else {
    v = n->_i;
  }
  switch (int_size(t)) {
    // The low bits are written even when the value does not fit: 300 as int8 stores 44 and returns
    // false.
    case 1: { const int8_t x = int8_t(v); std::memcpy(p, &x, 1); return exact && x == v; }
    case 2: { const int16_t x = int16_t(v); std::memcpy(p, &x, 2); return exact && x == v; }
    case 4: { const int32_t x = int32_t(v); std::memcpy(p, &x, 4); return exact && x == v; }
    case 8: std::memcpy(p, &v, 8); return exact;
    default: return false;
  }
}

}  // extern "C"
