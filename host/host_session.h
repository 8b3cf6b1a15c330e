// The host's own database session on an installation: it opens the data directory with the
// server packages under the server name "ZELNA", connects by itself, sets its national-language
// settings and its company, and writes the session rows the module reads.
#pragma once

#include <memory>
#include <string>

#include "host/options.h"
#include "platform/db/database.h"

class HostSession {
  public:
    // Connects; the failure of the server or of a start-up statement reaches the caller.
    explicit HostSession(const HostOptions& options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    static constexpr const char* kServerName = "ZELNA";

    std::shared_ptr<ora::Installation> installation;
    db::TDatabase database{"ZELNA_HOST"};

    // One row per parameter handed to the module, in their order (no secret among them): NAME
    // "*BDE*" + name, C_VALUE the value, N_VALUE its position.
    void writeSessionRows(const HostOptions& options);
    // The session rows this session still sees.
    int sessionRowCount();
};
