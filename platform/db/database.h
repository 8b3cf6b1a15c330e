// TDatabase: a named connection to the server that queries find by their DatabaseName.
//
// It either connects by itself from its parameter list or adopts the handle of a connection
// another database opened (SetHandle). Connecting by itself reads:
//   SERVER NAME  an installation registered with registerServer, otherwise the path of a data
//                directory, opened as it stands;
//   USER NAME    the server user of the session (ZELNA when empty).
// The embedded server checks no login secret, so none is read. Only opening by itself runs OnLogin
// (when LoginPrompt is set) and AfterConnect; adopting runs neither. A handle of another engine
// session is refused; releasing an adopted handle never closes the owner's connection. The
// parameter list changes only while no handle is held. The fields of its datasets write and read
// texts in its date and number settings.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/strings.h"

namespace db {

class TDataSet;
struct FormatSettings;

class TDatabase {
  public:
    explicit TDatabase(std::string databaseName = {}, std::string sessionName = "Default");
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    std::string DatabaseName;
    std::string DriverName;
    bool LoginPrompt = true;
    std::string SessionName;
    TStrings Params;  // name=value lines; see the top of this file

    std::function<void(TDatabase&)> AfterConnect;  // only when it connects by itself
    std::function<void(TDatabase&)> BeforeDisconnect;
    std::function<void(TDatabase&, TStrings& loginParams)> OnLogin;

    bool Connected() const { return connection_ != nullptr; }
    void Open();   // connects by itself unless connected
    void Close();  // closes the datasets, then closes its own connection or releases an adopted one

    // The connection handle held, null when not connected.
    Connection* Handle() const { return connection_; }
    // Adopts a handle (null releases). Refused while connected and for another session's handle.
    void SetHandle(Connection* handle);
    bool adopted() const { return connection_ != nullptr && &connection_->owner() != this; }

    // Runs one statement on the connection (connecting by itself when needed), telling the
    // session's monitor first.
    std::unique_ptr<ora::Cursor> Execute(const std::string& sql, const ora::Binds& binds = {});
    // The same with binds another holder keeps (a query's parameters), read where it keeps them.
    std::unique_ptr<ora::Cursor> Execute(const std::string& sql,
                                         std::span<const ora::HeldBind> binds);

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The datasets open on this database.
    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }
    void CloseDataSets();

    TSession& session() const;
    Connection& connection();  // EDatabaseError when not connected

    // The process's settings (db::formatSettings()) unless others were given, which must
    // outlive the database.
    const FormatSettings& formatSettings() const;
    void setFormatSettings(const FormatSettings& settings) { formatSettings_ = &settings; }

  private:
    friend class TDataSet;
    friend class TSession;
    void connectByItself();
    void checkUniqueName() const;
    void forgetConnection();
    void attach(TDataSet& dataSet);
    void detach(TDataSet& dataSet);
    std::string errorPrefix() const;

    Connection* connection_ = nullptr;
    std::vector<TDataSet*> dataSets_;
    const FormatSettings* formatSettings_ = nullptr;
};

}  // namespace db
