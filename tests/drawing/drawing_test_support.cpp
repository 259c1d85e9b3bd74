// GDI+ started for the whole run of the drawing tests.
#include <gtest/gtest.h>

#include "test_support.h"

namespace zelvor {

namespace {

class GdiplusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    session_ = new GxSession;
    ASSERT_TRUE(session_->IsStarted());
  }
  void TearDown() override { delete session_; }

 private:
  GxSession* session_ = nullptr;
};

::testing::Environment* const gdiplusEnvironment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

}  // namespace

}  // namespace zelvor
