/*
 * Carries log messages from the engine's log event to the screen and to a file. OnMessage puts
 * each one in a list for drawing and in the static queue mWriteTxt, which Update empties into the
 * file. The queue is shared by all instances and cleared on a world reset, while the drawing lists
 * belong to the component.
 */
#include "foundation/cheat/ShowDebugInPhone.h"

#include <cstdio>
#include <filesystem>

#include "foundation/cheat/ImmediateGui.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/World.h"

std::vector<std::string> ShowDebugInPhone::mWriteTxt;

namespace {
const bool registered = (engine::World::OnReset([] { ShowDebugInPhone::mWriteTxt.clear(); }), true);
}  // namespace

void ShowDebugInPhone::OnStart() {
    outpath = engine::Paths::PersistentDataPath() + "/outLog.txt";
    std::error_code ec;
    // Each start begins a new file; with the error code, a file that does not exist throws
    // nothing.
    std::filesystem::remove(outpath, ec);
    Owner()->SetPersistent(true);
}

void ShowDebugInPhone::OnEnable() {
    // A nonzero id means already subscribed; a second listener would record every message twice.
    if (_listener) return;
    engine::Handle<ShowDebugInPhone> self(this);
    _listener = engine::Log::OnMessage().Add([self](const std::string& text, engine::LogType type) {
        if (ShowDebugInPhone* v = self.Get()) v->OnMessage(text, type);
    });
}

void ShowDebugInPhone::OnDisable() {
    if (_listener) engine::Log::OnMessage().Remove(_listener);
    _listener = 0;
}

void ShowDebugInPhone::OnMessage(const std::string& text, engine::LogType type) {
    // The engine's log has no stack traces and no warning level.
    logdata d = logdata::Init(text, "");
    (type == engine::LogType::Error ? errorDatas : logDatas).push_back(d);
    mWriteTxt.push_back(text);
}

void ShowDebugInPhone::Update(float) { WriteQueued(); }

void ShowDebugInPhone::WriteQueued() {
    // Until OnStart sets the path, messages stay queued and are written later.
    if (mWriteTxt.empty() || outpath.empty()) return;
    std::FILE* f = std::fopen(outpath.c_str(), "ab");
    if (!f) {
        // Reported once: a report per frame would itself fill the queue.
        if (!_writeFailed) engine::Log::Error("ShowDebugInPhone: cannot write '" + outpath + "'");
        _writeFailed = true;
        // Drops the unwritten lines, so the queue cannot grow for as long as the file stays
        // unwritable.
        mWriteTxt.clear();
        return;
    }
    // A successful open lets a later failure be reported again.
    _writeFailed = false;
    for (const std::string& line : mWriteTxt) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
    }
    std::fclose(f);
    mWriteTxt.clear();
}

void ShowDebugInPhone::OnGUI() {
    if (!open) return;
    if (showLog)
        for (const logdata& d : logDatas) d.Show();
    if (showError)
        for (const logdata& d : errorDatas) d.Show();
    if (showWarning)
        for (const logdata& d : warningDatas) d.Show();
}
