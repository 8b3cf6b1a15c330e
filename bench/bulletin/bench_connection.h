// What the bulletin's print benchmarks share: a connection to a demo installation as the operator
// of company 1, open for the whole run, and the day's bulletin that every size holds.
#pragma once

#include <memory>
#include <string>

#include "bulletin/slaughter_scope.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "server/calendar.h"
#include "server/demo.h"

namespace bench {

class BenchConnection {
  public:
    BenchConnection(std::string server, std::shared_ptr<ora::Installation> installation)
        : server_(std::move(server)), database_(server_) {
        db::registerServer(server_, std::move(installation));
        database_.LoginPrompt = false;
        database_.Params.SetText("SERVER NAME=" + server_ + "\nUSER NAME=OPERADOR");
        database_.Open();
        database_.Execute("BEGIN ZELNA.SET_NLS_PARAMETERS; END;");
        database_.Execute("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(1); END;");
    }
    ~BenchConnection() {
        database_.Close();
        db::unregisterServer(server_);
    }
    BenchConnection(const BenchConnection&) = delete;
    BenchConnection& operator=(const BenchConnection&) = delete;

    db::TDatabase& database() { return database_; }

  private:
    std::string server_;
    db::TDatabase database_;
};

// Company 1's own bulletin of the zero-quantity day, which every size holds.
inline SlaughterScope dayBulletin(db::TDatabase& database) {
    const server::CivilDate day = server::demo::kZeroQuantityItemDay;
    auto row = database.Execute(
        "SELECT ID_BOLETIM_ABATE, DATA, CODIGO_EMPRESA, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE,"
        "       TIPO_ABATE"
        "  FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND DATA = :D"
        "   AND TIPO_ABATE = 'P'",
        {{"D", server::dateOf(day.year, day.month, day.day)}});
    row->next();
    SlaughterScope bulletin;
    bulletin.bulletin = row->value(0);
    bulletin.date = row->value(1);
    bulletin.company = row->value(2);
    bulletin.group = row->value(3);
    bulletin.grouped = static_cast<int>(row->value(4).number());
    bulletin.type = row->value(5).text();
    return bulletin;
}

}  // namespace bench
