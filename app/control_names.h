// The names of the three windows and of their controls, as the layouts give them: the one
// place that spells them. The layouts build controls under these names, the windows find their
// controls by them, and the end-to-end tests drive the windows by the same texts through
// tools/uidriver. Each name is GBK; a control name is unique within its window only, so each
// window has its own set.
#pragma once

namespace zelvor {

extern const char kMainWindowName[];      // "MainWindow"
extern const char kLoginWindowName[];     // "LoginWindow"
extern const char kRegisterWindowName[];  // "RegisterWindow"

namespace main_window {
extern const char kRefreshLockTimer[];  // "时钟_防恶意刷新"
extern const char kHeartbeatTimer[];    // "时钟_心跳"
extern const char kUserGroup[];         // "分组框1"
extern const char kNickLabel[];         // "标签1"
extern const char kOfflineLabel[];      // "标签2"
extern const char kRemainingLabel[];    // "标签10"
extern const char kSeparator[];         // "分隔条1"
extern const char kContactLabel[];      // "标签7"
extern const char kMakerLabel[];        // "标签3"
extern const char kAddGroup[];          // "分组框3"
extern const char kAddHintLabel[];      // "标签4"
extern const char kAddressEdit[];       // "编辑框1"
extern const char kDaysLabel[];         // "标签5"
extern const char kDaysBox[];           // "编辑框2"
extern const char kDaysUnitLabel[];     // "标签6"
extern const char kAddButton[];         // "按钮1"
extern const char kAddNotes[];          // "透明标签1"
extern const char kListGroup[];         // "分组框2"
extern const char kAddressList[];       // "超级列表框1"
// Items of the list's popup menu, named by their texts.
extern const char kMenuOpen[];     // "打开"
extern const char kMenuDelete[];   // "删除"
extern const char kMenuRefresh[];  // "刷新"
}  // namespace main_window

namespace login_window {
extern const char kNewsLabel[];          // "透明标签1"
extern const char kPicture1[];           // "图片框1"
extern const char kPicture2[];           // "图片框2"
extern const char kPicture3[];           // "图片框3"
extern const char kPicture4[];           // "图片框4"
extern const char kPicture5[];           // "图片框5"
extern const char kUserGroup[];          // "分组框1"
extern const char kAccountLabel[];       // "标签1"
extern const char kAccountEdit[];        // "编辑框1"
extern const char kPasswordLabel[];      // "标签2"
extern const char kPasswordEdit[];       // "编辑框2"
extern const char kLoginButton[];        // "按钮1"
extern const char kRegisterButton[];     // "按钮2"
extern const char kServerGroup[];        // "分组框2"
extern const char kUsersLabel[];         // "标签5"
extern const char kPagesLabel[];         // "标签6"
extern const char kVisitsLabel[];        // "标签9"
extern const char kDailyVisitsLabel[];   // "标签10"
extern const char kServersLabel[];       // "标签3"
extern const char kRuleLabel[];          // "标签4"
extern const char kWelcomeLabel[];       // "透明标签2"
}  // namespace login_window

namespace register_window {
extern const char kAccountLabel[];        // "标签1"
extern const char kAccountEdit[];         // "编辑框_账号"
extern const char kNickLabel[];           // "标签5"
extern const char kNickEdit[];            // "编辑框_昵称"
extern const char kPasswordLabel[];       // "标签2"
extern const char kPasswordEdit[];        // "编辑框_密码"
extern const char kPasswordAgainLabel[];  // "标签3"
extern const char kPasswordAgainEdit[];   // "编辑框_密码1"
extern const char kMailLabel[];           // "标签4"
extern const char kMailEdit[];            // "编辑框_邮箱"
extern const char kRegisterButton[];      // "按钮1"
}  // namespace register_window

}  // namespace zelvor
