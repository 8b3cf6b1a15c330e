// The scope guards: when their step runs, and which failure reaches the caller.
#include "platform/base/scope_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct Outcome {
    int steps = 0;
    std::string failure;  // what reached the caller, empty for none
};

// Leaves a guarded scope normally or by an exception, with a step that may fail itself.
template <template <class> class Guard>
Outcome leave(bool bodyFails, bool stepFails) {
    Outcome outcome;
    try {
        const Guard guard([&] {
            ++outcome.steps;
            if (stepFails)
                throw std::runtime_error("step");
        });
        if (bodyFails)
            throw std::runtime_error("body");
    } catch (const std::runtime_error& failure) {
        outcome.failure = failure.what();
    }
    return outcome;
}

struct Case {
    bool bodyFails;
    bool stepFails;
    int exitSteps;
    const char* exitFailure;
    int failureSteps;
    const char* failureFailure;
};

TEST(ScopeGuards, RunTheirStepAndReportTheFirstFailure) {
    const Case cases[] = {
        // body fails, step fails: ScopeExit steps and failure, ScopeFailure steps and failure
        {false, false, 1, "", 0, ""},
        {false, true, 1, "step", 0, ""},
        {true, false, 1, "body", 1, "body"},
        {true, true, 1, "body", 1, "body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("body fails ") + (c.bodyFails ? "yes" : "no") + ", step fails " +
                     (c.stepFails ? "yes" : "no"));
        const Outcome exit = leave<ScopeExit>(c.bodyFails, c.stepFails);
        EXPECT_EQ(exit.steps, c.exitSteps);
        EXPECT_EQ(exit.failure, c.exitFailure);
        const Outcome failure = leave<ScopeFailure>(c.bodyFails, c.stepFails);
        EXPECT_EQ(failure.steps, c.failureSteps);
        EXPECT_EQ(failure.failure, c.failureFailure);
    }
}

// A guard made while another exception is already on its way out (in a destructor run by the
// unwinding) still tells its own scope's normal exit from a failure.
TEST(ScopeGuards, TellTheirOwnScopesExitDuringAnUnwinding) {
    Outcome inner;
    struct Probe {
        Outcome& outcome;
        ~Probe() { outcome = leave<ScopeFailure>(false, false); }
    };
    try {
        const Probe probe{inner};
        throw std::runtime_error("outer");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(inner.steps, 0);
}

}  // namespace
