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
    return tabledb::Database::Default();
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
