#include "apps/tools/stream_messages.h"

#include <QRegularExpression>

namespace orv::tools {

MessageResult StreamMessages::Show(const QString& text, const QString& title, MessageIcon,
                                   MessageButtons buttons)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    QString line = QString(text).replace(lineBreaks, QStringLiteral(" ")).trimmed();
    if (!title.isEmpty()) {
        line = title + QStringLiteral(": ") + line;
    }
    stream_ << prefix_ << line.toStdString() << '\n';
    return DismissedResult(buttons);
}

}  // namespace orv::tools
