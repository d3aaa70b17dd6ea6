#include "foundation/tables/TableContent.h"

#include "foundation/tables/TableDatabaseEncryptor.h"
#include "platform/engine/Alerts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "settings/ContentSettings.h"

std::string TableContent::AssetName() { return settings::TABLES_ASSET; }

std::string TableContent::AssetPath() { return engine::Paths::StreamingAssetsPath() + "/" + AssetName(); }

tabledb::Database& TableContent::Open() {
    // A database put in place by a test or a tool wins over the asset.
    if (!tabledb::Database::IsOpen() && !tabledb::Database::HasContentSource())
        tabledb::Database::SetContentSource({AssetPath(), std::make_shared<TableDatabaseEncryptor>(), ""});
    tabledb::Database& db = tabledb::Database::Default();
    // Each database put in place gets its identifiers' indexes once, before its
    // first look-up; other columns index themselves when first looked up.
    static uint64_t indexed = 0;
    if (uint64_t generation = tabledb::Database::Generation(); indexed != generation) {
        indexed = generation;
        for (tabledb::Table* t : db.Tables())
            if (tabledb::Field* id = t->FindField("ID")) id->BuildIndex();
    }
    return db;
}

bool TableContent::OpenAtStartup() {
    try {
        Open();
        return true;
    } catch (const tabledb::ContentError& e) {
        engine::Log::Error(e.what());
        engine::Alerts::Raise(engine::AlertKind::Content, e.what());
        return false;
    }
}
