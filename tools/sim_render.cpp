#include "sim_render.h"

#include <ostream>

namespace tamlo::sim {

int RenderCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err)
{
    err << "tamlo-sim: render is not available yet\n";
    return 2;
}

}  // namespace tamlo::sim
