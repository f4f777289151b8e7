#pragma once
// The construction functions of the types, one table per family (base index k at k - 1), each in
// its own source file. The tables are constant-initialised: the factory may use them before any
// static object of the module is built.

#include "grindace/DistType.h"
#include "grindace/DistoFactory.h"

#include <array>
#include <utility>

namespace disto_factory {

using SetupFnc = void (*)(DistoPair&);
using FamilyTable = std::array<SetupFnc, DistType::NBR_BASE_TYPES>;

extern const FamilyTable _std_arr;
extern const FamilyTable _3x_arr;
extern const FamilyTable _odd_arr;

}  // namespace disto_factory

#if defined(DISTO_FACTORY_FAMILY)
#include "grindace/DistoTypeList.h"

namespace disto_factory {

template <int FAMILY, std::size_t... K>
constexpr FamilyTable make_table(std::index_sequence<K...>) {
  return {{&DistoFactoryHelper<
      typename disto_type_list::TypeClass<FAMILY * DistType::NBR_BASE_TYPES + int(K) + 1>::Type>::setup_disto...}};
}

}  // namespace disto_factory
#endif
