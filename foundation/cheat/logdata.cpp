/*
 * Fills a message record from two strings and draws it through ImmediateGui.
 */
#include "foundation/cheat/logdata.h"

#include "foundation/cheat/ImmediateGui.h"

logdata logdata::Init(const std::string& o, const std::string& s) {
    logdata d;
    d.output = o;
    d.stack = s;
    return d;
}

void logdata::Show() const {
    ImmediateGui::Label(output);
    ImmediateGui::Label(stack);
}
