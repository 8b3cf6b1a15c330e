// The ICMS credit statement's report layout ppReport2, on "Ofício" paper in landscape: the page
// header with the year and the column heads, the detail band with the subreport of the
// bulletin's statement rows (Q_For_DemonstrativoCreditoICMS behind ppBDE_DemonstrativoCreditoICMS)
// and their total, and the summary band with the bulletin, the issuer and the signature boxes.
#pragma once

#include <QString>

#include "forms/dataset_rows.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

class StatementLayout {
  public:
    StatementLayout();
    StatementLayout(const StatementLayout&) = delete;
    StatementLayout& operator=(const StatementLayout&) = delete;

    db::TQuery Q_For_DemonstrativoCreditoICMS{"Q_For_DemonstrativoCreditoICMS"};
    DataSetRows ppBDE_DemonstrativoCreditoICMS{Q_For_DemonstrativoCreditoICMS};
    // The query's current record, for the items outside the subreport that walks it.
    DataSetRecord statementRecord{Q_For_DemonstrativoCreditoICMS};
    report::Report ppReport2{"Demonstrativo de Crédito do ICMS"};

    // Reopens the query on the bulletin's statement rows.
    void open(const ora::Value& bulletin);
    // What the summary band prints of the bulletin: its number ("NNN/YYYY") and its date.
    QString numeroAno;
    QString data;

  private:
    void ppSummaryBand4BeforePrint(report::Band& band, bool& print);
};
