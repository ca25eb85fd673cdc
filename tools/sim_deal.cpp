#include "sim_deal.h"

#include <ostream>

namespace tamlo::sim {

int DealCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err)
{
    err << "tamlo-sim: deal is not available yet\n";
    return 2;
}

}  // namespace tamlo::sim
