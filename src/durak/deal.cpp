/*
 * Dealing does nothing here; playing a deal only redraws the table.
 */
#include "durak_module.h"

#include "table_view.h"

namespace tamlo {

void DurakModule::Deal(Session&) {}

void DurakModule::PlayDeal(Session& session)
{
    session.view->RedrawTable(true);
}

}  // namespace tamlo
