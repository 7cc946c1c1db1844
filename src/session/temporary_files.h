#pragma once
// The temporary files of the writes under way, so that a process ended by
// a signal (Ctrl+C in the command-line tool) can remove them on its way out.
namespace pitdesk::temporary_files {

// Remembers a temporary file; paths longer than a slot are not remembered.
void Register(const char* path);
void Unregister(const char* path);

// Unlinks every remembered file. Async-signal-safe: for a signal handler.
void RemoveAll();

}  // namespace pitdesk::temporary_files
