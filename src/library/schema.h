#pragma once
// The library's tables and how a library of an older version is brought up
// to date, for both engines: the steps are written for SQLite and read
// for PostgreSQL through ForEngine, the one place their tables differ.
#include "library/database.h"

namespace pitdesk::library {

// The version this program writes and understands.
int CurrentSchemaVersion();

// The version stored in the file; 0 for a new, empty file.
int StoredSchemaVersion(Database& db);

// Applies the steps from the stored version up to `target` (at most
// CurrentSchemaVersion()) in one transaction, setting user_version with them.
// A file newer than this program is the caller's to refuse before this.
void Migrate(Database& db, int target);

}  // namespace pitdesk::library
