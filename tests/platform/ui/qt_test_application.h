// One QApplication for a GoogleTest executable, created before the first test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

class QtTestApplication : public ::testing::Environment {
  public:
    void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

  private:
    int argc_ = 1;
    char name_[8] = "tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

inline ::testing::Environment* const qtTestApplication =
    ::testing::AddGlobalTestEnvironment(new QtTestApplication);
