#include "replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvor {
namespace {

struct ReplyCase {
  const char* text;
  Reply meaning;
};

std::vector<ReplyCase> ReplyCases() {
  return {
      // A login with six fields shows fields 3, 4 and 6; field 5 is passed over.
      {"&用户登陆っ成功っ小明っ3っ99っ7", LoginAccepted{{"小明", "3", "7"}}},
      {"&用户登陆っ密码错误", ServiceWords{"密码错误"}},
      {"&用户登陆っ成功っ小明", LoginAccepted{{"小明", "", ""}}},  // missing fields read empty
      {"&用户注册っ成功", RegistrationAccepted{"成功"}},
      {"&用户注册っ帐号已经存在", ServiceWords{"帐号已经存在"}},
      {"&查询账号信息っ成功っ小明っ2っ0っ8", AccountFigures{"小明", "2", "8"}},
      {"&查询账号信息っ请先登录", ServiceWords{"请先登录"}},
      {"&查询界面信息っ12っ34っ56っ78", ServiceStatistics{"12", "34", "56", "78"}},
      {"&查询离线网页っ离线网页信息っ5ゅhttp://a.example/\r\n",
       AddressListRows{{{L"1", L"5", L"http://a.example/"}}}},
      {"&查询离线网页っ离线网页信息っ", AddressListRows{}},  // an empty third field: no rows
      {"&查询离线网页っ没有网页", ServiceWords{"没有网页"}},
      // Each confirmation has its own success word: an add says "添加成功", a delete "成功".
      {"&添加网址っ添加成功", AddressesChanged{}},
      {"&添加网址っ成功", ServiceWords{"成功"}},
      {"&删除网址っ成功", AddressesChanged{}},
      {"&删除网址っ添加成功", ServiceWords{"添加成功"}},
      {"&心跳包っ成功", IgnoredReply{}},
      {"用户登陆っ成功", IgnoredReply{}},  // the command word must match to the byte
      {"", IgnoredReply{}},
  };
}

TEST(ParseReply, SaysWhatEachReplyMeans) {
  for (const ReplyCase& c : ReplyCases()) {
    const Reply meaning = ParseReply(c.text);
    EXPECT_EQ(meaning.index(), c.meaning.index()) << c.text;
    EXPECT_TRUE(meaning == c.meaning) << c.text;
  }
}

}  // namespace
}  // namespace zelvor
