// The day a headless run is about to generate, kept in the data directory from just before it
// generates until both prints are written: a run stopped in between (killed, or stopped at an
// error) leaves that day's bulletins generated but not printed, and the next run of the company
// finishes that day before it generates another.
#pragma once

#include <QString>
#include <optional>
#include <string>

// A slaughter day and the type of its orders ('P' own, 'T' third-party).
struct SlaughterDay {
    double day;
    std::string type;
};

// What a record holds: the day, and the identity of the day's last print (report::fileIdentity)
// from just before that takes its name; empty until then.
struct PendingRecord {
    SlaughterDay day;
    QString lastPrint;
};

class PendingDay {
  public:
    PendingDay(const QString& dataDirectory, int company);

    // The day recorded; std::runtime_error naming the file when it cannot be read. A file of
    // another kind than a regular one (a link, a named pipe, a socket, a device, a folder) is
    // refused without being read, and never waited on.
    std::optional<PendingRecord> read() const;
    // Records the day before it is generated; std::runtime_error when that fails. Nothing is
    // recorded in a data directory that may not be written: the installation is open for queries
    // only, and no day is generated in it.
    void record(const SlaughterDay& day) const;
    // Records the identity of the day's last print beside the day, just before the print takes its
    // name: a run stopped between that and clear() leaves a record that tells the day printed.
    void recordLastPrint(const SlaughterDay& day, const QString& identity) const;
    // Both prints of the day are whole on the disk, or the day was never generated.
    void clear() const;

  private:
    void write(const SlaughterDay& day, const QString& lastPrint) const;

    QString directory_;
    QString path_;
};
