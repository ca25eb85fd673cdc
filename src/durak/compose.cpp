/*
 * Draws the Durak table by the common game module's composition alone.
 */
#include "durak_module.h"

namespace tamlo {

void DurakModule::Compose(const Session& session, TableScene& scene) const
{
    GameModule::Compose(session, scene);
}

}  // namespace tamlo
