// The service's own words to the user (GBK in the binary): the client shows a refusal as it
// stands, so each one says plainly what went wrong.
#pragma once

namespace service {

extern const char kTextAccountEmpty[];
extern const char kTextPasswordEmpty[];
extern const char kTextAccountTaken[];
extern const char kTextAccountUnknown[];
extern const char kTextWrongPassword[];
extern const char kTextLoginFirst[];
extern const char kTextAddressEmpty[];
extern const char kTextAddressMalformed[];
extern const char kTextEndTimeInvalid[];
extern const char kTextQuotaFull[];
extern const char kTextAddressIdUnknown[];
extern const char kTextTooLong[];
extern const char kTextMalformedRequest[];
extern const char kTextServiceFault[];

// Address-list columns.
extern const char kTextDaysSuffix[];     // "天", after the visiting time in days
extern const char kTextStatusWorking[];
extern const char kTextStatusEnded[];

}  // namespace service
