#include "support/services_doubles.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace orv::test {

ScriptedMessages::ScriptedMessages() = default;

ScriptedMessages::~ScriptedMessages()
{
    if (!answers_.empty()) {
        ADD_FAILURE() << answers_.size() << " scripted message box answer(s) never used";
    }
}

MessageResult ScriptedMessages::Show(const QString& text, const QString& title, MessageIcon icon,
                                     MessageButtons buttons)
{
    shown.push_back({text, title, icon, buttons});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << text.toStdString() << "\" (title \""
                      << title.toStdString() << "\")";
        return MessageResult::Cancel;
    }
    const MessageResult answer = answers_.front();
    answers_.pop_front();
    return answer;
}

bool RecordingLauncher::Open(const QUrl& url)
{
    opened.push_back(url);
    return succeeds;
}

int ScriptedDialogs::Exec(QDialog& dialog)
{
    titles.push_back(dialog.windowTitle());
    QPointer<QDialog> alive(&dialog);
    // The dialog may delete itself when it closes; keep the code it closed with.
    int closedWith = result;
    QObject scope;
    QObject::connect(&dialog, &QDialog::finished, &scope,
                     [&closedWith](int code) { closedWith = code; });
    dialog.show();
    if (whileOpen) {
        whileOpen(dialog);
    }
    if (alive && alive->isVisible()) {
        alive->done(result);
    }
    return closedWith;
}

void TypeKey(QWidget& window, int key)
{
    QPointer<QWidget> target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }
}

}  // namespace orv::test
