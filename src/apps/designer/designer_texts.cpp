#include "apps/designer/designer_texts.h"

#include "platform/translation.h"

#include <QCoreApplication>

namespace orv::designer {
namespace {

QString Text(const char* chinese)
{
    // Designer may show these before any sheet has chosen the language.
    translation::EnsureLibraryTranslator();
    return QCoreApplication::translate("orv::designer", chinese);
}

}  // namespace

QString EditActionText() { return Text(QT_TRANSLATE_NOOP("orv::designer", "编辑 LED 属性…")); }

QString EditCommandText() { return Text(QT_TRANSLATE_NOOP("orv::designer", "编辑 LED 属性")); }

QString ToolTipText()
{
    return Text(QT_TRANSLATE_NOOP("orv::designer", "LED 显示条：以条形或二进制显示数值"));
}

QString WhatsThisText()
{
    return Text(QT_TRANSLATE_NOOP(
        "orv::designer", "一行或一列 LED，按整数值点亮。双击控件或在右键菜单中选择“编辑 LED 属性…”"
                         "打开属性页。"));
}

}  // namespace orv::designer
