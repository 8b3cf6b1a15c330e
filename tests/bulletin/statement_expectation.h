// The ICMS credit statement's figures as the tests work them out from the source tables, for a
// bulletin: each settled entry invoice from another state of its day, company, slaughter type
// and (when grouped) species group, with the producer invoices' base and the species ICMS less
// the schedule's discount; a special-regime farmer's without the discount; when the company has
// several bulletins that day, the settlement's ICMS paid at origin over the schedule's base
// (except for "BUBALINOS"); each capped by the entry invoice's own ICMS. Each complementary
// invoice with its tax entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/oracle/server.h"
#include "tests/bulletin/source_figures.h"

struct ExpectedStatementRow {
    double numeroNfe = 0;
    std::string uf;
    double base = 0, rate = 0, icmsPago = 0;
    std::optional<double> operation;  // none on a complementary row
    double incidente = 0, credit = 0;
};

// The bulletin's rows in the order of their entry invoice numbers.
std::vector<ExpectedStatementRow> expectedStatement(ora::Session& session,
                                                    const BulletinRow& bulletin);
double expectedTotal(const std::vector<ExpectedStatementRow>& rows);

// The amounts of a row as the prints write them ("###,###,##0.00"), in the order of the columns:
// base, A, the operation (not on a complementary row), B and C.
std::vector<std::string> printedAmounts(const ExpectedStatementRow& row);
std::string amountText(double value);
