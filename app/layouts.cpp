// The three windows as data. Every position, size and text here is what the user sees;
// the window layer adds only the standard styles of each kind of control.
#include "layouts.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <initializer_list>

#include "control_names.h"
#include "settings.h"

namespace zelvor {
namespace {

// Control identifiers: the hundreds say which window a control belongs to, which keeps
// them unique within a window and easy to tell apart in a message trace.
enum MainIds {
  kMainRefreshLockTimer = 101,
  kMainHeartbeatTimer,
  kMainUserGroup,
  kMainNickLabel,
  kMainOfflineLabel,
  kMainRemainingLabel,
  kMainSeparator,
  kMainContactLabel,
  kMainMakerLabel,
  kMainAddGroup,
  kMainAddHintLabel,
  kMainAddressEdit,
  kMainDaysLabel,
  kMainDaysBox,
  kMainDaysUnitLabel,
  kMainAddButton,
  kMainAddNotes,
  kMainListGroup,
  kMainAddressList,
};

enum MainMenuIds {
  kMenuOpen = 151,
  kMenuDelete,
  kMenuRefresh,
};

enum LoginIds {
  kLoginNewsLabel = 201,
  kLoginPicture1,
  kLoginPicture2,
  kLoginPicture4,
  kLoginPicture3,
  kLoginPicture5,
  kLoginUserGroup,
  kLoginAccountLabel,
  kLoginAccountEdit,
  kLoginPasswordLabel,
  kLoginPasswordEdit,
  kLoginButton,
  kLoginRegisterButton,
  kLoginServerGroup,
  kLoginUsersLabel,
  kLoginPagesLabel,
  kLoginVisitsLabel,
  kLoginDailyVisitsLabel,
  kLoginServersLabel,
  kLoginRuleLabel,
  kLoginWelcomeLabel,
};

enum RegisterIds {
  kRegisterAccountLabel = 301,
  kRegisterAccountEdit,
  kRegisterNickLabel,
  kRegisterNickEdit,
  kRegisterPasswordLabel,
  kRegisterPasswordEdit,
  kRegisterPasswordAgainLabel,
  kRegisterPasswordAgainEdit,
  kRegisterMailLabel,
  kRegisterMailEdit,
  kRegisterButton,
};

constexpr unsigned long kSingleLineEdit = ES_AUTOHSCROLL;
constexpr unsigned long kPasswordEdit = ES_AUTOHSCROLL | ES_PASSWORD;
// Without ES_WANTRETURN the dialog-style keyboard handling of the windows would take Enter
// for the default button instead of a line break.
constexpr unsigned long kMultiLineEdit = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;

const ListColumn kAddressColumns[] = {
    {"数量", 44},
    {"ID", 0},  // hidden: the identifier is only sent back when deleting
    {"网址", 168},
    {"结束日期", 138},
    {"刷流时间", 100},
    {"状态", 60},
};

#define ROW(name, kind, parent, x, y, w, h, text, style, id) \
  {name, ControlKind::kind, parent, x, y, w, h, text, style, id, 0, 0, nullptr, 0}

const ControlLayout kMainControls[] = {
    ROW(main_window::kRefreshLockTimer, kTimer, nullptr, 296, 8, 26, 26, nullptr, 0,
        kMainRefreshLockTimer),
    ROW(main_window::kHeartbeatTimer, kTimer, nullptr, 160, 8, 26, 26, nullptr, 0,
        kMainHeartbeatTimer),
    ROW(main_window::kUserGroup, kGroupBox, nullptr, 16, 24, 152, 120, "用户信息", 0,
        kMainUserGroup),
    ROW(main_window::kNickLabel, kLabel, main_window::kUserGroup, 8, 15, 160, 16, "昵称：", 0,
        kMainNickLabel),
    ROW(main_window::kOfflineLabel, kLabel, main_window::kUserGroup, 8, 32, 160, 16, "离线数量：",
        0, kMainOfflineLabel),
    ROW(main_window::kRemainingLabel, kLabel, main_window::kUserGroup, 8, 50, 160, 16, "剩余数量：",
        0, kMainRemainingLabel),
    ROW(main_window::kSeparator, kSeparatorLine, main_window::kUserGroup, 0, 72, 176, 2, nullptr, 0,
        kMainSeparator),
    ROW(main_window::kContactLabel, kLabel, main_window::kUserGroup, 8, 76, 128, 20,
        "客服QQ：" ZELVOR_CONTACT_NUMBER, 0, kMainContactLabel),
    ROW(main_window::kMakerLabel, kLabel, main_window::kUserGroup, 8, 96, 128, 20,
        "官方：" ZELVOR_MAKER_URL, 0, kMainMakerLabel),
    ROW(main_window::kAddGroup, kGroupBox, nullptr, 16, 160, 160, 232, "离线刷流量区", 0,
        kMainAddGroup),
    ROW(main_window::kAddHintLabel, kLabel, main_window::kAddGroup, 8, 16, 136, 24,
        "   ↓需要刷流量网址↓", 0, kMainAddHintLabel),
    ROW(main_window::kAddressEdit, kEdit, main_window::kAddGroup, 8, 40, 144, 64, "",
        kMultiLineEdit, kMainAddressEdit),
    ROW(main_window::kDaysLabel, kLabel, main_window::kAddGroup, 24, 112, 40, 24, "天数：", 0,
        kMainDaysLabel),
    {main_window::kDaysBox, ControlKind::kDaysBox, main_window::kAddGroup, 56, 112, 24, 24, "1",
     ES_READONLY, kMainDaysBox, 1, 3, nullptr, 0},
    ROW(main_window::kDaysUnitLabel, kLabel, main_window::kAddGroup, 96, 112, 40, 24, "天", 0,
        kMainDaysUnitLabel),
    ROW(main_window::kAddButton, kButton, main_window::kAddGroup, 30, 144, 80, 24, "添加", 0,
        kMainAddButton),
    ROW(main_window::kAddNotes, kTransparentLabel, main_window::kAddGroup, 4, 176, 148, 56,
        "1.添加网址目前只能够一个一个添加\r\n2.天数[此网址需要离线刷几天]", 0, kMainAddNotes),
    ROW(main_window::kListGroup, kGroupBox, nullptr, 176, 24, 536, 368, "离线刷量网址", 0,
        kMainListGroup),
    {main_window::kAddressList, ControlKind::kReportList, main_window::kListGroup, 8, 16, 520, 336,
     nullptr, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, kMainAddressList, 0, 0,
     kAddressColumns, sizeof kAddressColumns / sizeof kAddressColumns[0]},
};

const MenuItemLayout kMainPopupItems[] = {
    {main_window::kMenuOpen, kMenuOpen},
    {main_window::kMenuDelete, kMenuDelete},
    {main_window::kMenuRefresh, kMenuRefresh},
};

const ControlLayout kLoginControls[] = {
    ROW(login_window::kNewsLabel, kTransparentLabel, nullptr, 24, 378, 64, 46, "最 新网 页", 0,
        kLoginNewsLabel),
    ROW(login_window::kPicture1, kPictureBox, nullptr, 112, 376, 56, 48, nullptr, 0,
        kLoginPicture1),
    ROW(login_window::kPicture2, kPictureBox, nullptr, 184, 376, 56, 48, nullptr, 0,
        kLoginPicture2),
    ROW(login_window::kPicture4, kPictureBox, nullptr, 256, 376, 56, 48, nullptr, 0,
        kLoginPicture4),
    ROW(login_window::kPicture3, kPictureBox, nullptr, 328, 376, 56, 48, nullptr, 0,
        kLoginPicture3),
    ROW(login_window::kPicture5, kPictureBox, nullptr, 392, 376, 56, 48, nullptr, 0,
        kLoginPicture5),
    ROW(login_window::kUserGroup, kGroupBox, nullptr, 472, 32, 224, 168, "用户专区", 0,
        kLoginUserGroup),
    ROW(login_window::kAccountLabel, kLabel, login_window::kUserGroup, 8, 16, 40, 24, "帐号：", 0,
        kLoginAccountLabel),
    ROW(login_window::kAccountEdit, kEdit, login_window::kUserGroup, 48, 16, 160, 25, "",
        kSingleLineEdit, kLoginAccountEdit),
    ROW(login_window::kPasswordLabel, kLabel, login_window::kUserGroup, 8, 48, 40, 24, "密码：", 0,
        kLoginPasswordLabel),
    ROW(login_window::kPasswordEdit, kEdit, login_window::kUserGroup, 48, 48, 160, 25, "",
        kPasswordEdit, kLoginPasswordEdit),
    ROW(login_window::kLoginButton, kButton, login_window::kUserGroup, 48, 80, 136, 32, "登录",
        BS_DEFPUSHBUTTON, kLoginButton),
    ROW(login_window::kRegisterButton, kButton, login_window::kUserGroup, 48, 120, 136, 25,
        "注册帐号", 0, kLoginRegisterButton),
    ROW(login_window::kServerGroup, kGroupBox, nullptr, 472, 216, 224, 208, "服务器信息", 0,
        kLoginServerGroup),
    ROW(login_window::kUsersLabel, kLabel, login_window::kServerGroup, 16, 16, 200, 24,
        "共有用户：0 人", 0, kLoginUsersLabel),
    ROW(login_window::kPagesLabel, kLabel, login_window::kServerGroup, 16, 40, 176, 24,
        "网页总数：0 个", 0, kLoginPagesLabel),
    ROW(login_window::kVisitsLabel, kLabel, login_window::kServerGroup, 16, 64, 176, 24,
        "网页总刷数：0 次", 0, kLoginVisitsLabel),
    ROW(login_window::kDailyVisitsLabel, kLabel, login_window::kServerGroup, 16, 88, 176, 24,
        "网页日刷数：0 次", 0, kLoginDailyVisitsLabel),
    ROW(login_window::kServersLabel, kLabel, login_window::kServerGroup, 16, 112, 200, 24,
        "网页服务器：①台", 0, kLoginServersLabel),
    ROW(login_window::kRuleLabel, kLabel, login_window::kServerGroup, 1, 136, 220, 16,
        "-------------------------------------------", 0, kLoginRuleLabel),
    ROW(login_window::kWelcomeLabel, kTransparentLabel, login_window::kServerGroup, 8, 152, 208, 48,
        "   欢迎使用Zelvor离线刷网站流量1.0\r\n1.目前属于试运行阶段，不怎么稳定\r\n"
        "2.功能只可以刷浏览次数(P）[更多功能后期添加]",
        0, kLoginWelcomeLabel),
};

const ControlLayout kRegisterControls[] = {
    ROW(register_window::kAccountLabel, kLabel, nullptr, 8, 40, 40, 24, "帐号：", 0,
        kRegisterAccountLabel),
    ROW(register_window::kAccountEdit, kEdit, nullptr, 48, 40, 160, 25, "", kSingleLineEdit,
        kRegisterAccountEdit),
    ROW(register_window::kNickLabel, kLabel, nullptr, 8, 72, 40, 24, "昵称：", 0,
        kRegisterNickLabel),
    ROW(register_window::kNickEdit, kEdit, nullptr, 48, 72, 160, 25, "", kSingleLineEdit,
        kRegisterNickEdit),
    ROW(register_window::kPasswordLabel, kLabel, nullptr, 8, 112, 40, 24, "密码：", 0,
        kRegisterPasswordLabel),
    ROW(register_window::kPasswordEdit, kEdit, nullptr, 48, 112, 160, 25, "", kPasswordEdit,
        kRegisterPasswordEdit),
    ROW(register_window::kPasswordAgainLabel, kLabel, nullptr, 8, 144, 40, 24, "密码：", 0,
        kRegisterPasswordAgainLabel),
    ROW(register_window::kPasswordAgainEdit, kEdit, nullptr, 48, 144, 160, 25, "", kPasswordEdit,
        kRegisterPasswordAgainEdit),
    ROW(register_window::kMailLabel, kLabel, nullptr, 8, 174, 40, 24, "邮箱：", 0,
        kRegisterMailLabel),
    ROW(register_window::kMailEdit, kEdit, nullptr, 48, 176, 160, 25, "", kSingleLineEdit,
        kRegisterMailEdit),
    ROW(register_window::kRegisterButton, kButton, nullptr, 48, 216, 128, 32, "注册",
        BS_DEFPUSHBUTTON, kRegisterButton),
};

#undef ROW

template <typename T, int N>
constexpr int CountOf(const T (&)[N]) {
  return N;
}

}  // namespace

const WindowLayout kMainWindowLayout = {
    kMainWindowName, L"ZelvorMainWindow", "Zelvor离线刷网站流量V1.0 [试运行]", 50, 50, 722, 394, false,
    kMainControls, CountOf(kMainControls), kMainPopupItems, CountOf(kMainPopupItems),
};

const WindowLayout kLoginWindowLayout = {
    kLoginWindowName, L"ZelvorLoginWindow", "Zelvor离线刷网站流量V1.0 [试运行]", 50, 50, 703, 439, true,
    kLoginControls, CountOf(kLoginControls), nullptr, 0,
};

const WindowLayout kRegisterWindowLayout = {
    kRegisterWindowName, L"ZelvorRegisterWindow", "Zelvor离线刷流_注册", 50, 50, 225, 260, true,
    kRegisterControls, CountOf(kRegisterControls), nullptr, 0,
};

const WindowLayout* FindWindowLayout(const char* name) {
  if (!name) return nullptr;
  for (const WindowLayout* layout : {&kMainWindowLayout, &kLoginWindowLayout, &kRegisterWindowLayout}) {
    if (std::strcmp(layout->name, name) == 0) return layout;
  }
  return nullptr;
}

const ControlLayout* FindControlLayout(const WindowLayout& window, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < window.controlCount; ++i) {
    if (std::strcmp(window.controls[i].name, name) == 0) return &window.controls[i];
  }
  return nullptr;
}

}  // namespace zelvor
