// The rows the code names, and the placeholders of every text the game shows.
#include "tools/contentcheck/Checks.h"

#include <set>
#include <vector>

#include "foundation/notices/TextFormat.h"
#include "foundation/tables/NamedIdentifiers.h"

namespace contentcheck {
namespace {

// Texts are read the way the game reads them: its own formatter, fed one
// marker per possible index, shows which placeholders a text uses.
void CheckText(Content& c, const std::string& file, const std::string& where, const std::string& col, const std::string& text,
               int args) {
    const std::string quoted = col + " \"" + text + "\"";
    // A text without arguments skips the formatter; any brace in it, paired or not, is reported.
    if (args == 0) {
        if (text.find_first_of("{}") != std::string::npos)
            c.Report(file, where, quoted + " is shown verbatim and must hold no braces");
        return;
    }
    // Built once and shared by all calls. Marker i is the number i between the bytes 1 and 2, so
    // it can be found again in the output and told from digits of the text itself.
    static const std::vector<TextArg> markers = [] {
        std::vector<TextArg> m;
        for (int i = 0; i < 100; ++i) m.emplace_back("\x01" + std::to_string(i) + "\x02");
        return m;
    }();
    std::string out, error;
    if (!TextFormat::TryFormat(text, markers, out, error)) {
        c.Report(file, where, quoted + ": " + error);
        return;
    }
    std::set<int> used;
    std::string plain;
    // Splits the output into markers and ordinary text. With args 2, "{0} of {0}" leaves used
    // holding 0 and plain holding " of ", and {1} is reported below as left out.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\x01') {
            plain += out[i];
            continue;
        }
        // A marker for 12 that starts at i = 5 ends at 8, so substr(6, 2) gives "12".
        const size_t end = out.find('\x02', i);
        used.insert(std::stoi(out.substr(i + 1, end - i - 1)));
        // Lands on the closing byte; the loop's ++i then steps past it.
        i = end;
    }
    // The braces of filled placeholders are gone by now, so one found here would show up in the
    // game.
    if (plain.find_first_of("{}") != std::string::npos)
        c.Report(file, where, quoted + " holds a literal brace");
    for (int i : used)
        if (i >= args)
            c.Report(file, where, quoted + " uses {" + std::to_string(i) + "}, but the code fills " + std::to_string(args) +
                                    " argument(s)");
    for (int i = 0; i < args; ++i)
        if (!used.count(i))
            c.Report(file, where, quoted + " leaves out {" + std::to_string(i) + "}; the code fills " + std::to_string(args) +
                                    " argument(s)");
}

}  // namespace

void CheckNamedRows(Content& c) {
    for (const auto& r : NamedIdentifiers::Rows()) {
        const std::string table(r.table), id(r.id);
        if (!c.Has(table, id)) c.Report(c.Tab(table).file, "", "no row with ID " + id + ", which the code names");
    }
}

void CheckFormats(Content& c) {
    std::set<std::pair<std::string, std::string>> covered;  // (table, id) with a listed 内容/描述
    for (const auto& f : NamedIdentifiers::Formats()) {
        const std::string table(f.table), id(f.id), col(f.column);
        // Entered even when no row has this ID, and keyed by table and column together, so listing
        // one column of a row does not exempt its other columns from the verbatim check.
        covered.insert({table + "/" + col, id});
        const Table& t = c.Tab(table);
        for (size_t i = 0; i < t.rows.size(); ++i)
            if (IdText(t.rows[i]) == id) {
                CheckText(c, t.file, c.Where(t, i), col, Str(t.rows[i], col.c_str()), f.args);
                // Only the first row with the ID is checked.
                break;
            }
    }
    // Every other notice, buff description and rune text is shown verbatim.
    const std::pair<const char*, const char*> verbatim[] = {
        {"通知表", "内容"}, {"BUFF表", "描述"}, {"符文表", "name"}, {"符文表", "描述"}};
    for (const auto& [table, col] : verbatim) {
        const Table& t = c.Tab(table);
        for (size_t i = 0; i < t.rows.size(); ++i)
            if (!covered.count({std::string(table) + "/" + col, IdText(t.rows[i])}))
                CheckText(c, t.file, c.Where(t, i), col, Str(t.rows[i], col), 0);
    }
    const Table& texts = c.Tab("文本表");
    if (static_cast<int>(texts.rows.size()) < NamedIdentifiers::kTextRows)
        c.Report(texts.file, "", "holds " + std::to_string(texts.rows.size()) + " rows; the code reads rows 0 to " +
                                   std::to_string(NamedIdentifiers::kTextRows - 1));
    // TextArgs is asked by row position, not by ID. A negative count becomes 0, so such a row is
    // checked as a text shown verbatim.
    for (size_t i = 0; i < texts.rows.size(); ++i)
        CheckText(c, texts.file, c.Where(texts, i), "内容", Str(texts.rows[i], "内容"),
                  std::max(0, NamedIdentifiers::TextArgs(static_cast<int>(i))));
}

}  // namespace contentcheck
