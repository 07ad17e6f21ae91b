/*
 * Picks each Designer text for the LED control in English or Chinese by the user's first interface
 * language. The language is checked afresh on every call, so nothing is cached and a changed
 * locale takes effect at the next call.
 */
#include "designer/designer_texts.h"

#include <QLocale>

namespace orv::designer {

bool EnglishInterface()
{
    // uiLanguages lists the preferred languages in order. Only the first one decides: "en-GB"
    // first gives English even when Chinese follows it, and an empty list gives Chinese.
    const QStringList languages = QLocale().uiLanguages();
    return !languages.isEmpty() && languages.front().startsWith(QLatin1String("en"));
}

QString EditActionText()
{
    return EnglishInterface() ? QStringLiteral("Edit LED Properties…") : QStringLiteral("编辑 LED 属性…");
}

QString EditCommandText()
{
    return EnglishInterface() ? QStringLiteral("Edit LED properties") : QStringLiteral("编辑 LED 属性");
}

QString ToolTipText()
{
    return EnglishInterface() ? QStringLiteral("LED row: a value shown as a bar or in binary")
                              : QStringLiteral("LED 显示条：以条形或二进制显示数值");
}

QString WhatsThisText()
{
    // The quoted entry name must match the English text of EditActionText; change both together.
    return EnglishInterface()
               ? QStringLiteral("A row or column of LEDs lit from an integer value. Double-click it, or "
                                "choose \"Edit LED Properties…\" on its context menu, for its property sheet.")
               : QStringLiteral("一行或一列 LED，按整数值点亮。双击控件或在右键菜单中选择“编辑 LED 属性…”"
                                "打开属性页。");
}

}  // namespace orv::designer
