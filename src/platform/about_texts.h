#pragma once

#include <QCoreApplication>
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

// The texts above that a translation replaces, for lupdate (which does not
// read the views); a window shows Text(kAddress) and so on.
[[maybe_unused]] inline constexpr const char* kTranslatable[] = {
    QT_TRANSLATE_NOOP("orv::about", "关于 LED 控件"),
    QT_TRANSLATE_NOOP("orv::about", "Led 控件 版本3.0"),
    QT_TRANSLATE_NOOP("orv::about", "欢迎访问Orvane网站"),
    QT_TRANSLATE_NOOP("orv::about", "地址：示例市科技园创新路 100 号"),
    QT_TRANSLATE_NOOP("orv::about", "电话：555-0142，555-0143　传真：555-0199"),
    QT_TRANSLATE_NOOP("orv::about", "电子邮件：info@orvane.example"),
    QT_TRANSLATE_NOOP("orv::about", "技术支持：support@orvane.example"),
};

// `text` in the user interface's language.
inline QString Text(QStringView text)
{
    return QCoreApplication::translate("orv::about", text.toUtf8().constData());
}

}  // namespace orv::about
