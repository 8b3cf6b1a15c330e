// Planner statistics that follow the data. SQLite advises long-lived databases to re-gather the
// statistics of the tables whose size changed much since they were last gathered (its optimize
// pragma, which in this storage engine's version looks only at the tables the closing connection's
// plans used, and only past a 25-fold growth). The engine does it for every table of the data
// file, by the table's rows against those its statistics count: when an installation opens and
// when a session that changed rows closes, so that no plan depends on when the statistics were
// gathered last.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace ora {

class WriterQueue;

// The tables of the data file whose statistics are stale: their rows have doubled or halved
// since the statistics were gathered (by at least a few dozen rows), or they hold rows that
// an index of theirs has no statistics of. Reads only.
std::vector<std::string> staleStatisticsTables(sqlite3* db);

// Re-gathers the statistics of the stale tables in a write transaction of its own, if the
// installation's writers' lock is free right now: the statistics wait for the next opening or
// closing otherwise, and so they do when another program holds the data file (the connection
// is left waiting for no lock). Fails silently: the installation is opening or a session closing.
// The connection may have no transaction open.
void refreshStaleStatistics(sqlite3* db, WriterQueue& writers) noexcept;

}  // namespace ora
