// Compiled with GBK narrow texts, so that every user of a name gets the same bytes, however
// its own texts are compiled.
#include "control_names.h"

namespace zelvor {

const char kMainWindowName[] = "MainWindow";
const char kLoginWindowName[] = "LoginWindow";
const char kRegisterWindowName[] = "RegisterWindow";

namespace main_window {
const char kRefreshLockTimer[] = "时钟_防恶意刷新";
const char kHeartbeatTimer[] = "时钟_心跳";
const char kUserGroup[] = "分组框1";
const char kNickLabel[] = "标签1";
const char kOfflineLabel[] = "标签2";
const char kRemainingLabel[] = "标签10";
const char kSeparator[] = "分隔条1";
const char kContactLabel[] = "标签7";
const char kMakerLabel[] = "标签3";
const char kAddGroup[] = "分组框3";
const char kAddHintLabel[] = "标签4";
const char kAddressEdit[] = "编辑框1";
const char kDaysLabel[] = "标签5";
const char kDaysBox[] = "编辑框2";
const char kDaysUnitLabel[] = "标签6";
const char kAddButton[] = "按钮1";
const char kAddNotes[] = "透明标签1";
const char kListGroup[] = "分组框2";
const char kAddressList[] = "超级列表框1";
const char kMenuOpen[] = "打开";
const char kMenuDelete[] = "删除";
const char kMenuRefresh[] = "刷新";
}  // namespace main_window

namespace login_window {
const char kNewsLabel[] = "透明标签1";
const char kPicture1[] = "图片框1";
const char kPicture2[] = "图片框2";
const char kPicture3[] = "图片框3";
const char kPicture4[] = "图片框4";
const char kPicture5[] = "图片框5";
const char kUserGroup[] = "分组框1";
const char kAccountLabel[] = "标签1";
const char kAccountEdit[] = "编辑框1";
const char kPasswordLabel[] = "标签2";
const char kPasswordEdit[] = "编辑框2";
const char kLoginButton[] = "按钮1";
const char kRegisterButton[] = "按钮2";
const char kServerGroup[] = "分组框2";
const char kUsersLabel[] = "标签5";
const char kPagesLabel[] = "标签6";
const char kVisitsLabel[] = "标签9";
const char kDailyVisitsLabel[] = "标签10";
const char kServersLabel[] = "标签3";
const char kRuleLabel[] = "标签4";
const char kWelcomeLabel[] = "透明标签2";
}  // namespace login_window

namespace register_window {
const char kAccountLabel[] = "标签1";
const char kAccountEdit[] = "编辑框_账号";
const char kNickLabel[] = "标签5";
const char kNickEdit[] = "编辑框_昵称";
const char kPasswordLabel[] = "标签2";
const char kPasswordEdit[] = "编辑框_密码";
const char kPasswordAgainLabel[] = "标签3";
const char kPasswordAgainEdit[] = "编辑框_密码1";
const char kMailLabel[] = "标签4";
const char kMailEdit[] = "编辑框_邮箱";
const char kRegisterButton[] = "按钮1";
}  // namespace register_window

}  // namespace zelvor
