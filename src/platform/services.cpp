#include "platform/services.h"

#include "platform/translation.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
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
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

// A box sizes itself to its text and buttons; a short text ("溢出") under a
// longer title would cut the title. A spacer in the box's grid keeps it wide
// enough for the title and the frame's buttons.
void KeepTitleVisible(QMessageBox& box, const QString& title)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    constexpr int kFrameButtons = 120;  // icon, close button and the frame's margins
    const int width =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) +
        kFrameButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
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
        translation::EnsureLibraryTranslator();
        const QString caption = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
        // Centred on and modal to the modal window open (no window may be
        // active right after another dialog closed), else the active one.
        QWidget* owner = QApplication::activeModalWidget();
        QMessageBox box(ToQtIcon(icon), caption, translation::LocalizedMessage(text),
                        ToQtButtons(buttons), owner ? owner : QApplication::activeWindow());
        KeepTitleVisible(box, caption);
        // The first button is the default, as the classic message box has it.
        const bool yesNo =
            buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
        box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
        switch (box.exec()) {
        case QMessageBox::Ok: return MessageResult::Ok;
        case QMessageBox::Cancel: return MessageResult::Cancel;
        case QMessageBox::Yes: return MessageResult::Yes;
        case QMessageBox::No: return MessageResult::No;
        default: return DismissedResult(buttons);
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
    case MessageButtons::YesNoCancel: return MessageResult::Cancel;
    case MessageButtons::YesNo: return MessageResult::No;
    case MessageButtons::Ok: break;
    }
    return MessageResult::Ok;
}

namespace services {

MessageBoxService& Messages() { return Current<MessageBoxService, QtMessageBoxService>(); }

UrlLauncher& Launcher() { return Current<UrlLauncher, QtUrlLauncher>(); }

DialogRunner& Dialogs() { return Current<DialogRunner, QtDialogRunner>(); }

AboutBoxService& AboutBox() { return Current<AboutBoxService, NoAboutBox>(); }

template <typename Service>
Scoped<Service>::Scoped(Service& service) : previous_(std::exchange(Installed<Service>(), &service))
{}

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
