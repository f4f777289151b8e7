/*
 * Fills the third family's table, from type 2 * NBR_BASE_TYPES + 1 on.
 */
#define DISTO_FACTORY_FAMILY
#include "grindace/DistoFactoryTable.h"

namespace disto_factory {

constinit const FamilyTable _odd_arr = make_table<2>(std::make_index_sequence<DistType::NBR_BASE_TYPES>{});

}  // namespace disto_factory
