#pragma once

#include "platform/services.h"

#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace orv::test {

// Each double installs itself as the process's service for its lifetime.

// One message box as it was shown.
struct ShownMessage {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Records every box and answers from a queue of scripted results. A box shown
// with no answer queued fails the test, and so does an answer left unused when
// the double goes away (a box the test expected never came).
class ScriptedMessages final : public MessageBoxService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    void Answer(MessageResult result) { answers_.push_back(result); }

    MessageResult Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override;

    std::vector<ShownMessage> shown;

private:
    std::deque<MessageResult> answers_;
    services::Scoped<MessageBoxService> install_{*this};
};

// Records the addresses it is asked to open and reports `succeeds`.
class RecordingLauncher final : public UrlLauncher {
public:
    bool Open(const QUrl& url) override;

    bool succeeds = true;
    std::vector<QUrl> opened;

private:
    services::Scoped<UrlLauncher> install_{*this};
};

// Runs a dialog without blocking: shows it, records its window title, calls
// `whileOpen` with the dialog as it stands open, and then, unless the callback
// closed it, closes it with `result`. Returns the dialog's result code.
class ScriptedDialogs final : public DialogRunner {
public:
    int Exec(QDialog& dialog) override;

    std::function<void(QDialog&)> whileOpen;
    int result = 0;  // QDialog::Rejected
    std::vector<QString> titles;

private:
    services::Scoped<DialogRunner> install_{*this};
};

// Counts the About boxes the control asks for and the unloads.
class RecordingAboutBox final : public AboutBoxService {
public:
    bool Show() override
    {
        ++shown;
        return true;
    }
    void Unload() override { ++unloaded; }

    int shown = 0;
    int unloaded = 0;

private:
    services::Scoped<AboutBoxService> install_{*this};
};

// Presses and releases a key on the widget that has the focus inside `window`
// (or the window itself), as typing it would.
void TypeKey(QWidget& window, int key);

}  // namespace orv::test
