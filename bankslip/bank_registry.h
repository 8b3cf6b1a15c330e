// The registry of bank rule classes by class name ("TwzBanco341") and the dispatch of one
// operation: find the class, create an instance, check that it publishes the operation, call it,
// free the instance (also when the call raises). The 28 rule classes are in the table from the
// first use on; registerBankClass adds more.
#pragma once

#include <QString>
#include <memory>

#include "bankslip/bank_rule.h"
#include "bankslip/slip_error.h"

using BankFactory = std::unique_ptr<BankRule> (*)();

void registerBankClass(const QString& className, BankFactory factory);
// Null when no class has the name.
BankFactory findBankClass(const QString& className);

// The two messages of a dispatch; %1 is the bank number shown.
struct DispatchMessages {
    const char* classNotFound;
    const char* operationNotFound;
};

namespace dispatch_messages {
inline constexpr DispatchMessages kNome{"O banco %1 não está disponível",
                                        "O nome do banco %1 não está disponível"};
inline constexpr DispatchMessages kDigito{
    "Os boletos para o banco %1 não estão disponíveis",
    "O cálculo do dígito do nosso número para o banco %1 não está disponível"};
inline constexpr DispatchMessages kCodigoBarra{
    "Os boletos para o banco %1 não estão disponíveis",
    "A geração de código de barras para títulos do banco %1 não está disponível"};
inline constexpr DispatchMessages kRemessa{
    "Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
    "A geração de arquivo remessa para o banco %1 não está disponível"};
inline constexpr DispatchMessages kRetorno{
    "Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
    "O processamento de arquivo retorno do banco %1 não está disponível"};
}  // namespace dispatch_messages

// The rule class of a three-digit bank code, ready to call `operation`.
std::unique_ptr<BankRule> createBankRule(const QString& code, BankOperation operation,
                                         const DispatchMessages& messages);

// Calls call(rule) on a fresh instance of the bank's rule class.
template <class Call>
auto callBank(const QString& code, BankOperation operation, const DispatchMessages& messages,
              Call&& call) {
    const std::unique_ptr<BankRule> rule = createBankRule(code, operation, messages);
    return call(*rule);
}
