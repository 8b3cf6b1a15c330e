// The class-name table of the bank rule classes and the creation of an instance for a call.
#include "bankslip/bank_registry.h"

#include <QHash>
#include <mutex>

#include "bankslip/bank_factories.h"

namespace {

// Holds the rule classes from its creation on, entered in the order their units register.
struct Registry {
    Registry();
    std::mutex mutex;
    QHash<QString, BankFactory> classes;
};

Registry::Registry() {
#define ZELNA_BANK_CLASS(code) {"TwzBanco" #code, NewTwzBanco##code},
    const std::pair<const char*, BankFactory> builtIn[] = {ZELNA_BANK_CODES(ZELNA_BANK_CLASS)};
#undef ZELNA_BANK_CLASS
    for (const auto& [name, factory] : builtIn)
        classes.insert(QString::fromLatin1(name), factory);
}

Registry& classRegistry() {
    static Registry registry;
    return registry;
}

// Fills the table while the library loads, before any caller looks a class up.
[[maybe_unused]] const bool kRegisteredAtLoad = (classRegistry(), true);

}  // namespace

void registerBankClass(const QString& className, BankFactory factory) {
    Registry& registry = classRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.classes.insert(className, factory);
}

BankFactory findBankClass(const QString& className) {
    Registry& registry = classRegistry();
    const std::lock_guard lock(registry.mutex);
    return registry.classes.value(className, nullptr);
}

std::unique_ptr<BankRule> createBankRule(const QString& code, BankOperation operation,
                                         const DispatchMessages& messages) {
    const BankFactory factory = findBankClass(QStringLiteral("TwzBanco") + code);
    if (factory == nullptr)
        throw SlipError(QString::fromUtf8(messages.classNotFound).arg(code));
    std::unique_ptr<BankRule> rule = factory();
    if (!rule->publishes(operation))
        throw SlipError(QString::fromUtf8(messages.operationNotFound).arg(code));
    return rule;
}
