// The three windows as data. Every position, size and text here is what the user sees;
// the window layer adds only the standard styles of each kind of control.
#include "layouts.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <initializer_list>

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
constexpr unsigned long kMultiLineEdit = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;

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
    ROW("时钟_防恶意刷新", kTimer, nullptr, 296, 8, 26, 26, nullptr, 0, kMainRefreshLockTimer),
    ROW("时钟_心跳", kTimer, nullptr, 160, 8, 26, 26, nullptr, 0, kMainHeartbeatTimer),
    ROW("分组框1", kGroupBox, nullptr, 16, 24, 152, 120, "用户信息", 0, kMainUserGroup),
    ROW("标签1", kLabel, "分组框1", 8, 15, 160, 16, "昵称：", 0, kMainNickLabel),
    ROW("标签2", kLabel, "分组框1", 8, 32, 160, 16, "离线数量：", 0, kMainOfflineLabel),
    ROW("标签10", kLabel, "分组框1", 8, 50, 160, 16, "剩余数量：", 0, kMainRemainingLabel),
    ROW("分隔条1", kSeparatorLine, "分组框1", 0, 72, 176, 2, nullptr, 0, kMainSeparator),
    ROW("标签7", kLabel, "分组框1", 8, 76, 128, 20, "客服QQ：" ZELVOR_CONTACT_NUMBER, 0,
        kMainContactLabel),
    ROW("标签3", kLabel, "分组框1", 8, 96, 128, 20, "官方：" ZELVOR_MAKER_URL, 0, kMainMakerLabel),
    ROW("分组框3", kGroupBox, nullptr, 16, 160, 160, 232, "离线刷流量区", 0, kMainAddGroup),
    ROW("标签4", kLabel, "分组框3", 8, 16, 136, 24, "   ↓需要刷流量网址↓", 0, kMainAddHintLabel),
    ROW("编辑框1", kEdit, "分组框3", 8, 40, 144, 64, "", kMultiLineEdit, kMainAddressEdit),
    ROW("标签5", kLabel, "分组框3", 24, 112, 40, 24, "天数：", 0, kMainDaysLabel),
    {"编辑框2", ControlKind::kDaysBox, "分组框3", 56, 112, 24, 24, "1", ES_READONLY, kMainDaysBox,
     1, 3, nullptr, 0},
    ROW("标签6", kLabel, "分组框3", 96, 112, 40, 24, "天", 0, kMainDaysUnitLabel),
    ROW("按钮1", kButton, "分组框3", 30, 144, 80, 24, "添加", 0, kMainAddButton),
    ROW("透明标签1", kTransparentLabel, "分组框3", 4, 176, 148, 56,
        "1.添加网址目前只能够一个一个添加\r\n2.天数[此网址需要离线刷几天]", 0, kMainAddNotes),
    ROW("分组框2", kGroupBox, nullptr, 176, 24, 536, 368, "离线刷量网址", 0, kMainListGroup),
    {"超级列表框1", ControlKind::kReportList, "分组框2", 8, 16, 520, 336, nullptr,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, kMainAddressList, 0, 0, kAddressColumns,
     sizeof kAddressColumns / sizeof kAddressColumns[0]},
};

const MenuItemLayout kMainPopupItems[] = {
    {"打开", kMenuOpen},
    {"删除", kMenuDelete},
    {"刷新", kMenuRefresh},
};

const ControlLayout kLoginControls[] = {
    ROW("透明标签1", kTransparentLabel, nullptr, 24, 378, 64, 46, "最 新网 页", 0, kLoginNewsLabel),
    ROW("图片框1", kPictureBox, nullptr, 112, 376, 56, 48, nullptr, 0, kLoginPicture1),
    ROW("图片框2", kPictureBox, nullptr, 184, 376, 56, 48, nullptr, 0, kLoginPicture2),
    ROW("图片框4", kPictureBox, nullptr, 256, 376, 56, 48, nullptr, 0, kLoginPicture4),
    ROW("图片框3", kPictureBox, nullptr, 328, 376, 56, 48, nullptr, 0, kLoginPicture3),
    ROW("图片框5", kPictureBox, nullptr, 392, 376, 56, 48, nullptr, 0, kLoginPicture5),
    ROW("分组框1", kGroupBox, nullptr, 472, 32, 224, 168, "用户专区", 0, kLoginUserGroup),
    ROW("标签1", kLabel, "分组框1", 8, 16, 40, 24, "帐号：", 0, kLoginAccountLabel),
    ROW("编辑框1", kEdit, "分组框1", 48, 16, 160, 25, "", kSingleLineEdit, kLoginAccountEdit),
    ROW("标签2", kLabel, "分组框1", 8, 48, 40, 24, "密码：", 0, kLoginPasswordLabel),
    ROW("编辑框2", kEdit, "分组框1", 48, 48, 160, 25, "", kPasswordEdit, kLoginPasswordEdit),
    ROW("按钮1", kButton, "分组框1", 48, 80, 136, 32, "登录", 0, kLoginButton),
    ROW("按钮2", kButton, "分组框1", 48, 120, 136, 25, "注册帐号", 0, kLoginRegisterButton),
    ROW("分组框2", kGroupBox, nullptr, 472, 216, 224, 208, "服务器信息", 0, kLoginServerGroup),
    ROW("标签5", kLabel, "分组框2", 16, 16, 200, 24, "共有用户：0 人", 0, kLoginUsersLabel),
    ROW("标签6", kLabel, "分组框2", 16, 40, 176, 24, "网页总数：0 个", 0, kLoginPagesLabel),
    ROW("标签9", kLabel, "分组框2", 16, 64, 176, 24, "网页总刷数：0 次", 0, kLoginVisitsLabel),
    ROW("标签10", kLabel, "分组框2", 16, 88, 176, 24, "网页日刷数：0 次", 0, kLoginDailyVisitsLabel),
    ROW("标签3", kLabel, "分组框2", 16, 112, 200, 24, "网页服务器：①台", 0, kLoginServersLabel),
    ROW("标签4", kLabel, "分组框2", 1, 136, 220, 16, "-------------------------------------------", 0,
        kLoginRuleLabel),
    ROW("透明标签2", kTransparentLabel, "分组框2", 8, 152, 208, 48,
        "   欢迎使用Zelvor离线刷网站流量1.0\r\n1.目前属于试运行阶段，不怎么稳定\r\n"
        "2.功能只可以刷浏览次数(P）[更多功能后期添加]",
        0, kLoginWelcomeLabel),
};

const ControlLayout kRegisterControls[] = {
    ROW("标签1", kLabel, nullptr, 8, 40, 40, 24, "帐号：", 0, kRegisterAccountLabel),
    ROW("编辑框_账号", kEdit, nullptr, 48, 40, 160, 25, "", kSingleLineEdit, kRegisterAccountEdit),
    ROW("标签5", kLabel, nullptr, 8, 72, 40, 24, "昵称：", 0, kRegisterNickLabel),
    ROW("编辑框_昵称", kEdit, nullptr, 48, 72, 160, 25, "", kSingleLineEdit, kRegisterNickEdit),
    ROW("标签2", kLabel, nullptr, 8, 112, 40, 24, "密码：", 0, kRegisterPasswordLabel),
    ROW("编辑框_密码", kEdit, nullptr, 48, 112, 160, 25, "", kPasswordEdit, kRegisterPasswordEdit),
    ROW("标签3", kLabel, nullptr, 8, 144, 40, 24, "密码：", 0, kRegisterPasswordAgainLabel),
    ROW("编辑框_密码1", kEdit, nullptr, 48, 144, 160, 25, "", kPasswordEdit,
        kRegisterPasswordAgainEdit),
    ROW("标签4", kLabel, nullptr, 8, 174, 40, 24, "邮箱：", 0, kRegisterMailLabel),
    ROW("编辑框_邮箱", kEdit, nullptr, 48, 176, 160, 25, "", kSingleLineEdit, kRegisterMailEdit),
    ROW("按钮1", kButton, nullptr, 48, 216, 128, 32, "注册", 0, kRegisterButton),
};

#undef ROW

template <typename T, int N>
constexpr int CountOf(const T (&)[N]) {
  return N;
}

}  // namespace

const WindowLayout kMainWindowLayout = {
    "MainWindow", L"ZelvorMainWindow", "Zelvor离线刷网站流量V1.0 [试运行]", 50, 50, 722, 394, false,
    kMainControls, CountOf(kMainControls), kMainPopupItems, CountOf(kMainPopupItems),
};

const WindowLayout kLoginWindowLayout = {
    "LoginWindow", L"ZelvorLoginWindow", "Zelvor离线刷网站流量V1.0 [试运行]", 50, 50, 703, 439, true,
    kLoginControls, CountOf(kLoginControls), nullptr, 0,
};

const WindowLayout kRegisterWindowLayout = {
    "RegisterWindow", L"ZelvorRegisterWindow", "Zelvor离线刷流_注册", 50, 50, 225, 260, true,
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
