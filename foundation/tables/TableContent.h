#pragma once
// The game's table content: the enciphered asset that the build places among
// the streaming assets, opened through TableDatabaseEncryptor on first use.
#include <string>

#include "platform/tabledb/Database.h"

class TableContent {
public:
    // The asset's file name and its path in the streaming-assets folder.
    static std::string AssetName();
    static std::string AssetPath();
    // The table database, opening the content asset on first use. A missing,
    // truncated, altered or otherwise enciphered asset raises
    // tabledb::ContentError naming it, and nothing stays open.
    static tabledb::Database& Open();
    // Start-up's form of Open: false, with one error line naming the asset in
    // the log and the same words as a Content alert, when the content cannot
    // be opened.
    static bool OpenAtStartup();
};
