#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamlo {
struct Session;
}

namespace tamlo::sim {

// tamlo-sim deal: deals one game headless and prints the position as JSON.
int DealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// tamlo-sim load FILE: checks a .sav as the open dialog's load does and prints its position as
// deal prints a deal (exit 0), or the message the user would see (exit 2).
int LoadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The message dialog's text of a message code in a language (Russian by default), from the
// program's language files.
std::string MessageText(int code, int language = 0);

// `,"assistant":{…}`: the assistant window's width, rows, card count and shown cells for the
// session's position, as the window shows them with the session's settings.
void PrintAssistant(const Session& session, std::ostream& out);

}  // namespace tamlo::sim
