// The demo installation: a deterministic plant of three companies in two states, with its farms,
// farmers, purchase orders, producer invoices, entry invoices, settlements, slaughter lots and
// bulletins up to a fixed day, at the size asked for. Tests, benchmarks and the shell's --demo
// share it; every size ends on the same day and holds the same last month.
#pragma once

#include <memory>
#include <string>

#include "server/calendar.h"

namespace ora {
class Installation;
class Session;
}  // namespace ora

namespace server {

enum class DemoSize { Month, TwoMonths, Year, TenYears };

// Facts of the demo that its users rely on.
namespace demo {

inline constexpr CivilDate kFirstDayOfEverySize{2025, 1, 1};  // the month that every size holds
inline constexpr CivilDate kLastDay{2025, 1, 31};
// Bulletins exist for every slaughter day before this one; from it on the days await generation.
inline constexpr CivilDate kFirstDayWithoutBulletins{2025, 1, 20};

// Companies: 1 and 2 in SP, 3 in MS (without a logo). Company 2 generates its bulletins ungrouped.
inline constexpr int kCompanySaoPaulo = 1;
inline constexpr int kCompanyBarretos = 2;
inline constexpr int kCompanyWithoutLogo = 3;

// Species groups.
inline constexpr int kGroupBovinos = 1;
inline constexpr int kGroupBubalinos = 2;
inline constexpr int kGroupOvinos = 3;

// Days of company 1 that hold the cases the bulletin singles out.
inline constexpr CivilDate kComplementaryInvoiceDay{2025, 1, 8};  // and a special-regime farmer
inline constexpr CivilDate kCancelledSettlementDay{2025, 1, 9};
inline constexpr CivilDate kZeroQuantityItemDay{2025, 1, 10};
inline constexpr CivilDate kManySpeciesRowsDay{2025, 1, 14};  // more than 16 section I rows
inline constexpr CivilDate kLongDocumentDay{2025, 1, 15};
inline constexpr CivilDate kBubalinosDay{2025, 1, 16};  // buffaloes from another state
// A day awaiting generation on which company 1 slaughters only a bovine and a buffalo order
// ('P') and a bovine order for others ('T').
inline constexpr CivilDate kTwoGroupsDay{2025, 1, 21};
inline constexpr CivilDate kSunday{2025, 1, 26};  // no slaughter

// Users besides the owner ZELNA (administrator): OPERADOR holds every right in companies 1 to
// 3; CONSULTA may neither insert nor delete, in company 1 only; GERENTE holds no right but in
// the bulletin program (3287), in companies 1 and 2.
inline constexpr const char* kUserOperator = "OPERADOR";
inline constexpr const char* kUserWithoutInsert = "CONSULTA";
inline constexpr const char* kUserBulletinOnly = "GERENTE";
inline constexpr int kBulletinProgram = 3287;

}  // namespace demo

// Fills an installation that holds the schemas (and nothing else) with the demo plant, in one
// transaction.
void createDemo(ora::Session& session, DemoSize size);

// Adds to the demo plant, in one transaction, the rows that a plant's daily use adds over its
// history and the demo leaves out (tests and benchmarks of plans on a long history): a tax row
// (ICMS) for every entry invoice without one and, before the month that every size holds, a
// credit certificate, a printable report row and a printable statement row for every bulletin
// without them. What that month prints stays as it was.
void addDailyUseHistory(ora::Session& session);

// A new data directory holding the schemas, the packages and the demo plant.
std::shared_ptr<ora::Installation> createDemoInstallation(const std::string& directory,
                                                          DemoSize size);
// The same in memory.
std::shared_ptr<ora::Installation> inMemoryDemoInstallation(DemoSize size);

}  // namespace server
