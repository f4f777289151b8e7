/*
 * Fills the second family's table, from type NBR_BASE_TYPES + 1 on.
 */
#define DISTO_FACTORY_FAMILY
#include "grindace/DistoFactoryTable.h"

namespace disto_factory {

constinit const FamilyTable _3x_arr = make_table<1>(std::make_index_sequence<DistType::NBR_BASE_TYPES>{});

}  // namespace disto_factory
