#pragma once

#include "clock.h"
#include "game_modules.h"
#include "session.h"
#include "settings_store.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo::testing {

// A whole table without a window: the settings file in a fresh folder, the clock fixed, nothing
// shown, every game module installed. Fixtures add what their games need on top.
struct HeadlessTable {
    HeadlessTable() : store(folder.path()), session(clock, view, store) { InstallGameModules(session, modules); }

    TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    GameModules modules;
};

}  // namespace tamlo::testing
