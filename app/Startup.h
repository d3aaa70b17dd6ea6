#pragma once
// What the program checks and sets up around the game: the data folder, the
// log file, and what the session's problems make of the exit status.
#include <string>

namespace startup {

// The log file in the data folder, and the last run's beside it.
inline constexpr const char* LOG_FILE = "kestrelmoor.log";

// The data folder must be a folder the program can read: false, with one line
// saying why, when it is not. One it cannot write to raises the alert that
// progress cannot be saved, and the game goes on.
bool CheckDataFolder(std::string& error);
// The log goes to LOG_FILE in the data folder, or stays on standard error when
// asked for or when the file cannot be written.
void StartLog(bool toStandardError);
// Every alert of the session on standard error (runs without a screen).
void TellAlerts();
// 3 for a session whose progress could not be saved, else `status`.
int ExitStatus(int status);

}  // namespace startup
