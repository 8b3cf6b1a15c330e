// The ICMS credit statement typed on its pre-printed landscape form: 50 lines by 215 columns at
// 17 characters per inch. The year heads the form on line 3; the rows start on line 5, one line
// each, or one per line of their document text; the total goes on line 37, or below the last
// row when the rows reach further; the company and the bulletin follow under it.
//
// Rows that would push the company lines past the form's last line go on a new form with the
// year repeated; each form then closes with the total carried so far and the company lines.
#pragma once

#include <QString>
#include <vector>

#include "bulletin_figures/statement_lines.h"
#include "platform/textprint/rdprint.h"

// What the form prints besides the rows.
struct StatementFormBulletin {
    QString ano;  // the bulletin's numbering year
    double numero = 0;
    double data = 0;  // the bulletin's date (day count)
    QString razaoEmpresa, endereco, cidade, cnae, cgc, inscricaoEstadual;
};

// Sets the form's geometry, opens the document, types the form and closes the document, which
// goes to the printer's preview or queue.
void typeStatementForm(textprint::TRDprint& RDprint2, const StatementFormBulletin& bulletin,
                       const std::vector<bulletin::StatementLine>& lines);
