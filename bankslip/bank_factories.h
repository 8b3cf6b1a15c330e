// The bank rule classes: one factory per bank code, each defined in its bank's source file
// (banks 275 and 356 share one). A new bank is a source file with its factory and its code in
// ZELNA_BANK_CODES, where the codes stand in the order the classes register at load.
#pragma once

#include <memory>

#include "bankslip/bank_rule.h"

// clang-format off
#define ZELNA_BANK_CODES(X) \
    X(707) X(237) X(001) X(004) X(275) X(356) X(033) X(341) X(453) X(422) X(399) X(479) X(409) \
    X(347) X(653) X(745) X(748) X(756) X(104) X(246) X(212) X(643) X(224) X(021) X(604) X(329) \
    X(457) X(094)
// clang-format on

#define ZELNA_BANK_FACTORY(code) std::unique_ptr<BankRule> NewTwzBanco##code();
ZELNA_BANK_CODES(ZELNA_BANK_FACTORY)
#undef ZELNA_BANK_FACTORY
