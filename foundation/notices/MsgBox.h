#pragma once
// Notices. The least form the saves' rules need: the notice's text from
// "通知表", formatted with the arguments, written to the log. The notices
// subsystem replaces it with the queued notice display.
#include <string>
#include <vector>

#include "foundation/notices/TextFormat.h"

class MsgBox {
public:
    static void Show(const std::string& id, const std::vector<TextArg>& args = {});
};
