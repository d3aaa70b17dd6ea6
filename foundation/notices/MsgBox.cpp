#include "foundation/notices/MsgBox.h"

#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"

void MsgBox::Show(const std::string& id, const std::vector<TextArg>& args) {
    std::string text = ConfigRead::Get<std::string>("通知表", id, "内容");
    if (!args.empty()) text = TextFormat::Format(text, args);
    engine::Log::Info("notice " + id + ": " + text);
}
