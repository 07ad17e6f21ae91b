#pragma once

#include <QStringView>

// Every text of the About box and the About page, and the maker's details,
// kept together so the window and the page cannot drift apart.
namespace orv::about {

inline constexpr QStringView kCaption = u"关于 LED 控件";
inline constexpr QStringView kVersion = u"Led 控件 版本3.0";
inline constexpr QStringView kWelcome = u"欢迎访问Orvane网站";
inline constexpr QStringView kOk = u"OK";

// The maker. The numbers lie in the range kept free for fiction and the
// domain is reserved for examples, so none of it reaches a real party.
inline constexpr QStringView kCompany = u"Orvane Instruments";
inline constexpr QStringView kAddress = u"地址：示例市科技园创新路 100 号";
inline constexpr QStringView kTelephone = u"电话：555-0142，555-0143　传真：555-0199";
inline constexpr QStringView kEmail = u"电子邮件：info@orvane.example";
inline constexpr QStringView kSupportEmail = u"技术支持：support@orvane.example";
inline constexpr QStringView kHomePage = u"http://www.orvane.example/";

}  // namespace orv::about
