#include "address_list.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_names.h"
#include "layouts.h"
#include "ui/ui_thread.h"
#include "ui/window_layer.h"
#include "ui_test_support.h"

namespace zelvor {
namespace {

const WindowHandlers kNoHandlers = {};

// As a reply does it: the rows are prepared on the calling thread and put in by the UI thread.
void FillAddressList(HWND list, const std::string& rowsField) {
  const std::vector<AddressRow> rows = PrepareAddressRows(rowsField);
  RunOnUiThread([&] { InsertAddressRows(list, rows); });
}

class AddressListTest : public testing::Test {
 protected:
  void SetUp() override {
    UseThisThreadAsUiThread();
    window_ = CreateLayoutWindow(kMainWindowLayout, kNoHandlers, nullptr);
    ASSERT_NE(window_, nullptr);
    list_ = FindControl(window_, main_window::kAddressList);
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override { DestroyWindow(window_); }

  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    const int count = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < 6; ++c) cells.push_back(ListCellText(list_, r, c));
      rows.push_back(cells);
    }
    return rows;
  }

  HWND window_ = nullptr;
  HWND list_ = nullptr;
};

// Filled from another thread, as a reply does: the rows are prepared there and put in by
// this (UI) thread.
TEST_F(AddressListTest, FillsRowsWithNumbersAndDates) {
  const std::string field =
      "12ゅhttp://a.example/ゅ1462255509ゅ012ゅ正常\r\n"
      "\r\n"                       // a row with no columns stays empty, number included
      "9ゅゅ1.5ゅ\r\n"             // side-by-side separators give an empty column; the
                                   // trailing one adds none
      "ゅb.example\r\n"            // an empty first column
      "1ゅ2ゅ3ゅ4ゅ5ゅ6ゅ7\r\n";    // more columns than the list has
  ASSERT_TRUE(RunOnWorkerWhilePumping([&] { FillAddressList(list_, field); }, 10000));
  // The identifier column keeps the identifier as it came, digits included: it is what a
  // delete sends back.
  const std::vector<std::vector<std::string>> expected = {
      {"1", "12", "http://a.example/", "2016年5月3日14时5分9秒", "012", "正常"},
      {"", "", "", "", "", ""},
      {"3", "9", "", "1970年1月1日8时0分1秒", "", ""},
      {"4", "", "b.example", "", "", ""},
      {"5", "1", "1970年1月1日8时0分2秒", "1970年1月1日8时0分3秒", "1970年1月1日8时0分4秒",
       "1970年1月1日8时0分5秒"},
  };
  EXPECT_EQ(Rows(), expected);
}

TEST_F(AddressListTest, EachFillReplacesTheRows) {
  FillAddressList(list_, "1ゅa\r\n2ゅb\r\n3ゅc");
  EXPECT_EQ(Rows().size(), 3u);
  FillAddressList(list_, "7ゅz\r\n");
  const std::vector<std::vector<std::string>> one = {{"1", "7", "z", "", "", ""}};
  EXPECT_EQ(Rows(), one);
  FillAddressList(list_, "");
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace zelvor
