// The movement section of the bulletin's layouts ("DEMONSTRATIVO DA MOVIMENTAÇÃO DO GADO"),
// computed when the band that holds it prints: the previous balance A, the day's entries B, the
// subtotal C, the exits D and the balance E passed to the next bulletin. Every term is a whole
// number; the figures read from the database are rounded half to even.
#pragma once

#include <array>

#include "platform/db/dataset.h"

struct SlaughterScope;

enum MovementTerm {
    kPreviousBalance,  // A
    kEntriesThisState,
    kEntriesOtherStates,
    kEntries,   // B
    kSubtotal,  // C = A + B
    kSlaughters,
    kExitsOnFoot,
    kExit1,
    kExit2,
    kExits,    // D
    kBalance,  // E = C - D
    kMovementTerms
};

using Movement = std::array<long long, kMovementTerms>;
// The variable of each term in one layout.
using MovementVariables = std::array<const char*, kMovementTerms>;

struct MovementFigures {
    double previousBalance = 0;
    double entriesThisState = 0;
    double entriesOtherStates = 0;
    double slaughtersThisState = 0;  // section I's total heads
    double slaughtersOtherStates = 0;
    double exitsOnFoot = 0;
    double exit1 = 0;
    double exit2 = 0;
};

Movement movementOf(const MovementFigures& figures);

// The figures of the bulletin: the entries query of its day, company, slaughter type and species
// group, and the company part and section III of the layouts (a null or missing value counts 0).
MovementFigures readMovementFigures(const SlaughterScope& scope, db::TDataSet& company,
                                    db::TDataSet& otherStates);
