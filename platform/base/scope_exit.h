// Scope guards: a clean-up step written once, beside what it undoes, and run when the scope is
// left. ScopeExit runs it however the scope is left; ScopeFailure only when an exception leaves
// it. While an exception is leaving the scope, a failure of the step itself is dropped, so that
// the caller sees the first failure; on a normal exit the step's failure reaches the caller.
#pragma once

#include <exception>
#include <utility>

template <class Step>
class ScopeExit {
  public:
    explicit ScopeExit(Step step) : step_(std::move(step)) {}
    ~ScopeExit() noexcept(false) {
        if (std::uncaught_exceptions() == exceptions_) {
            step_();
            return;
        }
        try {
            step_();
        } catch (...) {
        }
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

  private:
    Step step_;
    int exceptions_ = std::uncaught_exceptions();
};

template <class Step>
class ScopeFailure {
  public:
    explicit ScopeFailure(Step step) : step_(std::move(step)) {}
    ~ScopeFailure() {
        if (std::uncaught_exceptions() == exceptions_)
            return;
        try {
            step_();
        } catch (...) {
        }
    }
    ScopeFailure(const ScopeFailure&) = delete;
    ScopeFailure& operator=(const ScopeFailure&) = delete;

  private:
    Step step_;
    int exceptions_ = std::uncaught_exceptions();
};
