#include "platform/services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>

#include <utility>

namespace orv {

MessageBoxService::~MessageBoxService() = default;
UrlLauncher::~UrlLauncher() = default;
DialogRunner::~DialogRunner() = default;
AboutBoxService::~AboutBoxService() = default;

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

class QtMessageBoxService final : public MessageBoxService {
public:
    MessageResult Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override
    {
        // A widget cannot exist without a QApplication (a headless host with
        // only a QGuiApplication): answer as if the box was dismissed.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            return DismissedResult(buttons);
        }
        QMessageBox box(ToQtIcon(icon),
                        title.isEmpty() ? QGuiApplication::applicationDisplayName() : title, text,
                        ToQtButtons(buttons), QApplication::activeWindow());
        // The first button is the default, as the classic message box has it.
        const bool yesNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
        box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
        switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageResult::Ok;
        case QMessageBox::Cancel:
            return MessageResult::Cancel;
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        default:
            return DismissedResult(buttons);
        }
    }
};

class QtUrlLauncher final : public UrlLauncher {
public:
    bool Open(const QUrl& url) override
    {
        if (!url.isValid() || url.isEmpty()) {
            return false;
        }
        return QDesktopServices::openUrl(url);
    }
};

class QtDialogRunner final : public DialogRunner {
public:
    int Exec(QDialog& dialog) override { return dialog.exec(); }
};

class NoAboutBox final : public AboutBoxService {
public:
    bool Show() override { return false; }
    void Unload() override {}
};

// The installed service of each kind; null means the Qt one.
template <typename Service>
Service*& Installed()
{
    static Service* installed = nullptr;
    return installed;
}

template <typename Service, typename QtService>
Service& Current()
{
    if (Service* installed = Installed<Service>()) {
        return *installed;
    }
    static QtService qtService;
    return qtService;
}

}  // namespace

MessageResult DismissedResult(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageResult::Cancel;
    case MessageButtons::YesNo:
        return MessageResult::No;
    case MessageButtons::Ok:
        break;
    }
    return MessageResult::Ok;
}

namespace services {

MessageBoxService& Messages()
{
    return Current<MessageBoxService, QtMessageBoxService>();
}

UrlLauncher& Launcher()
{
    return Current<UrlLauncher, QtUrlLauncher>();
}

DialogRunner& Dialogs()
{
    return Current<DialogRunner, QtDialogRunner>();
}

AboutBoxService& AboutBox()
{
    return Current<AboutBoxService, NoAboutBox>();
}

template <typename Service>
Scoped<Service>::Scoped(Service& service)
    : previous_(std::exchange(Installed<Service>(), &service))
{
}

template <typename Service>
Scoped<Service>::~Scoped()
{
    Installed<Service>() = previous_;
}

template class Scoped<MessageBoxService>;
template class Scoped<UrlLauncher>;
template class Scoped<DialogRunner>;
template class Scoped<AboutBoxService>;

}  // namespace services
}  // namespace orv
