#include "service_texts.h"

namespace service {

const char kTextAccountEmpty[] = "帐号不能为空";
const char kTextPasswordEmpty[] = "密码不能为空";
const char kTextAccountTaken[] = "帐号已被注册";
const char kTextAccountUnknown[] = "帐号不存在";
const char kTextWrongPassword[] = "密码错误";
const char kTextLoginFirst[] = "请先登录";
const char kTextAddressEmpty[] = "网址不能为空";
const char kTextAddressMalformed[] = "网址格式不正确";
const char kTextEndTimeInvalid[] = "结束时间不正确";
const char kTextQuotaFull[] = "离线数量已满";
const char kTextAddressIdUnknown[] = "网址ID不存在";
const char kTextTooLong[] = "输入内容过长";
const char kTextMalformedRequest[] = "请求格式不正确";
const char kTextServiceFault[] = "服务器内部错误，请稍后再试";

const char kTextDaysSuffix[] = "天";
const char kTextStatusWorking[] = "刷流中";
const char kTextStatusEnded[] = "已结束";

}  // namespace service
