#pragma once
// A pause at a named point of a command, for the tests that must stop or
// kill the tool at a known moment rather than after a guessed delay. When
// PITDESK_CLI_HOLD names the point, the tool says
//   pitdesk-cli: held at POINT
// on stderr and waits there until Ctrl+C or SIGTERM asks a transfer to stop
// (StopRequested); anywhere else such a signal, or SIGKILL, ends it there.
// Without the variable it does nothing.
namespace pitdesk::cli {

void HoldForTest(const char* point);

}  // namespace pitdesk::cli
