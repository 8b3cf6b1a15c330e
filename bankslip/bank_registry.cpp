// The class-name table of the bank rule classes and the creation of an instance for a call.
#include "bankslip/bank_registry.h"

#include <QHash>
#include <mutex>

#include "bankslip/bank_factories.h"

namespace {

// Holds the 28 rule classes from its creation on, entered in the order their units register.
struct Registry {
    Registry();
    std::mutex mutex;
    QHash<QString, BankFactory> classes;
};

Registry::Registry() {
    const std::pair<const char*, BankFactory> builtIn[] = {
        {"TwzBanco707", NewTwzBanco707}, {"TwzBanco237", NewTwzBanco237},
        {"TwzBanco001", NewTwzBanco001}, {"TwzBanco004", NewTwzBanco004},
        {"TwzBanco275", NewTwzBanco275}, {"TwzBanco356", NewTwzBanco356},
        {"TwzBanco033", NewTwzBanco033}, {"TwzBanco341", NewTwzBanco341},
        {"TwzBanco453", NewTwzBanco453}, {"TwzBanco422", NewTwzBanco422},
        {"TwzBanco399", NewTwzBanco399}, {"TwzBanco479", NewTwzBanco479},
        {"TwzBanco409", NewTwzBanco409}, {"TwzBanco347", NewTwzBanco347},
        {"TwzBanco653", NewTwzBanco653}, {"TwzBanco745", NewTwzBanco745},
        {"TwzBanco748", NewTwzBanco748}, {"TwzBanco756", NewTwzBanco756},
        {"TwzBanco104", NewTwzBanco104}, {"TwzBanco246", NewTwzBanco246},
        {"TwzBanco212", NewTwzBanco212}, {"TwzBanco643", NewTwzBanco643},
        {"TwzBanco224", NewTwzBanco224}, {"TwzBanco021", NewTwzBanco021},
        {"TwzBanco604", NewTwzBanco604}, {"TwzBanco329", NewTwzBanco329},
        {"TwzBanco457", NewTwzBanco457}, {"TwzBanco094", NewTwzBanco094},
    };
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
