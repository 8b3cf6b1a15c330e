// The embedded ZELNA server: an installation (a data directory or memory) that holds the schemas,
// sequences and server routines, and the sessions that run Oracle statements and anonymous blocks
// on it. This is the whole public face of the engine; clients (the data-access layer, the shell,
// the server packages) use nothing else.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oracle/binds.h"
#include "platform/oracle/value.h"

namespace ora {

// A failure in Oracle's form: what() is "ORA-00942: table or view does not exist".
class Error : public std::runtime_error {
  public:
    Error(int code, const std::string& message);
    int code() const { return code_; }  // 942 for ORA-00942, 20001 for ORA-20001
    const std::string& message() const { return message_; }  // the text after "ORA-nnnnn: "
    // Where the statement that failed as it ran begins in the text of the client's block (line
    // and column counted from 1, as the block's compile errors count them); 0 when the failure
    // is not that of a block's statement.
    int line() const { return line_; }
    int column() const { return column_; }
    void placeAt(int line, int column) {
        line_ = line;
        column_ = column;
    }

  private:
    int code_;
    std::string message_;
    int line_ = 0, column_ = 0;
};

// Any failure in Oracle's form: an ora::Error as it stands, a lack of memory as ORA-04030, anything
// else as ORA-00600 with its text.
Error oracleError(const std::exception& failure);

class Session;

// A server routine written in C++: a package function or procedure under its qualified,
// upper-case name ("ZELNA.PKG_ZELNA.GET_EMPRESA"). Functions return a value and are called from
// SQL and from blocks; procedures return null and are called from blocks only. A routine raises
// ora::Error (20000 to 20999 for its own messages). Called from SQL, a date argument that the
// statement computes without a date column or date function (the day count in arithmetic) reaches
// it as a number.
using Routine = std::function<Value(Session&, const std::vector<Value>&)>;

// Hands over the next piece of a text, appended to its argument; false once the text has ended.
using TextReader = std::function<bool(std::string&)>;

struct Column {
    std::string name;  // upper-case unless the statement quoted it
    Kind kind;         // the column's declared kind, known before the first row
};

class Installation;

// The result of a statement: a forward cursor over its rows.
class Cursor {
  public:
    virtual ~Cursor() = default;
    virtual const std::vector<Column>& columns() const = 0;
    virtual bool next() = 0;  // moves to the next row; false past the last
    virtual const Value& value(std::size_t column) const = 0;
    virtual long long rowsAffected() const = 0;  // rows changed by DML; 0 for queries
};

// One client session: per-session state for the server routines and the transaction rule of the
// client engine (each statement commits by itself unless a transaction was begun). A session is
// used by one thread at a time. A query reads the data as it stood when it ran; its rows are read
// from the engine as the cursor moves on, and whatever the session runs next first reads the rest
// of them, so a cursor sees no later change and may outlive its session. A query fails when it
// runs if its first row does; a later row's failure is raised by the next() that reaches it.
class Session {
  public:
    explicit Session(std::shared_ptr<Installation> installation, std::string user = "ZELNA");
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs one statement or anonymous block. Queries return their rows; others an empty cursor.
    // Every failure is an ora::Error; statements that server routines run nest 50 levels deep at
    // most (ORA-00036). A block is compiled whole before any of it runs: a statement that does
    // not parse, or names a table, column, sequence or routine that does not exist, refuses it
    // (ORA-06550 at the statement's line and column, with the statement's own error) and nothing
    // of it runs. Its statements are read, compiled and run one by one: however long it is, it
    // takes no more memory than its longest statement besides its text.
    std::unique_ptr<Cursor> execute(std::string_view sql, const Binds& binds = {});
    // The same with binds written in braces, {{"NAME", value}, ...}, which the statement reads
    // where the caller wrote them.
    std::unique_ptr<Cursor> execute(std::string_view sql,
                                    std::initializer_list<Binds::Braced> binds);
    // The same with binds another holder keeps, read where it keeps them; the first of a name
    // counts.
    std::unique_ptr<Cursor> execute(std::string_view sql, std::span<const HeldBind> binds);
    // Runs an anonymous block whose text `read` hands over piece by piece (a block of a script),
    // compiled whole first as any block; all or nothing as any block. Its errors count the lines
    // and columns from `firstLine` and `firstColumn`: where the block begins in its script.
    std::unique_ptr<Cursor> executeBlock(const TextReader& read, const Binds& binds = {},
                                         int firstLine = 1, int firstColumn = 1);

    // The storage engine's plan for a query or DML statement, one step a line as its planner
    // tells it ("SEARCH O USING INDEX IX_ORDERS_DAY (DAY>? AND DAY<?)").
    std::vector<std::string> queryPlan(const std::string& sql);

    // The client's transaction. A server routine runs in its caller's transaction and may not
    // begin or end one: called while a statement of the session runs, these raise ORA-14552.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Refreshes the query planner's statistics of every table and index (after bulk loads), in
    // the session's transaction if one is open. The engine itself gathers again those of the
    // tables whose rows changed much since, as an installation opens and as a session that
    // changed rows closes.
    void gatherStatistics();

    // Whether the installation holds a table, view or index of this qualified name, as the
    // definitions name it ("ZELNA_PEC.IX_ORDERS_DAY": an unquoted name is upper case).
    bool objectExists(const std::string& qualifiedName);

    const std::string& user() const;
    Installation& installation();

    // State that server routines keep per session (current company, national-language settings).
    std::map<std::string, Value>& state();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Installation {
  public:
    // A new data directory with the empty schemas ZELNA, ZELNA_FIS, ZELNA_PEC, ZELNA_MAT, ZELNA_VEN
    // and ZELNA_FIN; tables, sequences and routines come from DDL and registrations.
    static std::shared_ptr<Installation> create(const std::string& directory);
    // An existing data directory. An emptied, truncated or overwritten file is refused
    // (ORA-01122), and a sequence file older than the values handed out (ORA-01207), before
    // anything writes them; a directory this process may not write opens for queries, its writes
    // refused (ORA-16000).
    static std::shared_ptr<Installation> open(const std::string& directory);
    static std::shared_ptr<Installation> inMemory();  // for tests
    ~Installation();

    // The data directory or its files may not be written here: the installation opened for
    // queries only.
    bool readOnly() const;

    // Registers a server function, reachable from SQL and from blocks by its qualified name, or a
    // procedure, reachable from blocks only (named in SQL it is an invalid identifier, ORA-00904).
    void registerFunction(const std::string& qualifiedName, Routine routine);
    void registerProcedure(const std::string& qualifiedName, Routine routine);

    // Tells `observer` the text of every statement and block that a session of the installation
    // is given to run, a server routine's too, before it runs (tests list the statements a piece
    // of work runs); none once it is empty. Set it while no session of the installation runs.
    void observeStatements(std::function<void(std::string_view sql)> observer);

    // The server's clock offset from the machine's, in days (an installation setting).
    void setClockOffset(double days);
    // How long a writer waits for the installation's lock while one transaction holds it, in
    // seconds (an installation setting, 30 unless set): past it the statement raises ORA-00054.
    // It bounds too the storage engine's own waits for the files' locks (another program's).
    void setLockTimeout(double seconds);

  private:
    Installation();
    void registerRoutine(const std::string& qualifiedName, Routine routine, bool procedure);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend class Session;
};

}  // namespace ora
