#include "startup.h"

#include "session.h"

namespace tamlo {

StoreStatus LoadRememberedState(Session& session, RepairReport& report)
{
    SettingsStore& store = *session.store;
    StoreStatus status = store.EnsureFile(&report);
    if (status != StoreStatus::Ok)
        return status;
    if ((status = store.SanitizeAtStartup(report)) != StoreStatus::Ok)
        return status;
    if ((status = store.MigratePasswords(report)) != StoreStatus::Ok)
        return status;
    if ((status = store.ReadHeader(session.players)) != StoreStatus::Ok)
        return status;

    // Setting 22 is the same in every record: record 0 tells whose record to read.
    store.SetCurrentPlayer(0);
    if ((status = store.LoadSettings(session.settings)) != StoreStatus::Ok)
        return status;
    store.SetCurrentPlayer(session.settings.Get(CurrentPlayerSetting));
    if ((status = store.MigrateVersions()) != StoreStatus::Ok)
        return status;
    if ((status = store.LoadSettings(session.settings)) != StoreStatus::Ok)
        return status;
    if ((status = store.LoadStatistics(session.statistics)) != StoreStatus::Ok)
        return status;

    RestoreLastGame(session, report);
    return StoreStatus::Ok;
}

void RestoreLastGame(Session& session, RepairReport& report)
{
    // A stored pair that names no game (in range but not in the catalogue), or a game that
    // cannot be played yet, falls back to the default game.
    const int game = session.settings.Get(LastGameNumber);
    const int variant = session.settings.Get(LastGameVariant);
    const bool listed = FindCatalogueEntry(variant, game) >= 0;
    if (listed && GameRowFor(game).playable) {
        session.gameNumber = game;
        session.gameVariant = variant;
    } else {
        session.gameNumber = kSettingsCatalogue[LastGameNumber].defaultValue;
        session.gameVariant = kSettingsCatalogue[LastGameVariant].defaultValue;
        report.notes.push_back("stored game (" + std::to_string(game) + ", " + std::to_string(variant) + ") " +
                               (listed ? "cannot be played yet" : "is not in the catalogue") +
                               "; using the default game");
    }
}

}  // namespace tamlo
