/*
 * Fills the first family's table, which starts at type 1.
 */
#define DISTO_FACTORY_FAMILY
#include "grindace/DistoFactoryTable.h"

namespace disto_factory {

constinit const FamilyTable _std_arr = make_table<0>(std::make_index_sequence<DistType::NBR_BASE_TYPES>{});

}  // namespace disto_factory
