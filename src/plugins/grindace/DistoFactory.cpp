/*
 * Turns a type number into a table and an entry, whose function fills the pair; type 0 and
 * rejected numbers bypass the tables.
 */
#include "grindace/DistoFactory.h"

#include "grindace/DistoFactoryTable.h"
#include "grindace/DistoTypeList.h"

int DistoFactory::create_gain_mapped_disto(DistoPair& pair, int type) const {
  using namespace disto_factory;
  constexpr int k_nbr = DistType::NBR_BASE_TYPES;
  if (type >= 1 && type < DistType::NBR_TYPES) {
    // Type 1 is entry 0 of the first table, type k_nbr + 1 entry 0 of the second.
    const int k = (type - 1) % k_nbr;
    const int family = (type - 1) / k_nbr;
    const FamilyTable& table = (family == 0) ? _std_arr : (family == 1) ? _3x_arr : _odd_arr;
    table[size_t(k)](pair);
    return 0;
  }
  DistoFactoryHelper<disto_type_list::TypeClass<0>::Type>::setup_disto(pair);
  return (type == 0) ? 0 : -1;
}

int DistoFactory::create_input_disto(DistoPair& pair) const {
  DistoFactoryHelper<disto_type_list::InputDisto>::setup_disto(pair);
  return 0;
}
