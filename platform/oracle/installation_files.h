// The checks that an installation's files are whole and its own, made as it opens and before
// anything writes them: each database file a regular SQLite file that holds every page its header
// or its write-ahead log counts, the data file with the engine's catalogue, the sequence file with
// its table and of the same installation as the data file. Each refusal names the file.
#pragma once

#include <sqlite3.h>

#include <string>

namespace ora {

// Refuses (ORA-01122) what is not the installation's own or not whole, before anything writes the
// files: a file that is not a regular one, is emptied, is not a SQLite database or is cut short;
// a data file without the engine's catalogue and a sequence file without its table (another
// program's databases); a data file and a sequence file of two installations. A damaged page of
// the data file's catalogue or anywhere in the sequence file, its index included, raises
// ORA-01578, and a write-ahead log or a log's index beside a file that this process may not read
// ORA-01034, naming it. The files are read as they stand, through connections that make nothing
// beside them unless a write-ahead log is there.
void verifyInstallationFiles(const std::string& mainPath, const std::string& sequencePath);

// ORA-01122 for the file, with the reason.
[[noreturn]] void refuseInstallationFile(const std::string& path, const std::string& reason);

// Each installation has a number of its own, kept in both of its files as their user version,
// which the stock tools keep in backups (but not in a dump); 0 for a file without one.
int installationNumber(sqlite3* db);
// Gives the number to the file that has none: both files of a new installation or of one made
// before the numbers get a new one, a file restored without it gets the other file's.
void numberInstallation(sqlite3* main, sqlite3* sequences);

}  // namespace ora
