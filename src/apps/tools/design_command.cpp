#include "apps/tools/design_command.h"

#include "control/led_presets.h"
#include "faces/widgets/led_widget.h"
#include "pages/about_box.h"
#include "pages/common_dialog.h"
#include "pages/property_page.h"
#include "pages/property_sheet.h"
#include "platform/property_bag.h"
#include "platform/services.h"
#include "platform/translation.h"
#include "apps/tools/command_line.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>

namespace orv::tools {
namespace {

const QString kTitle = QStringLiteral("orvled design");

void Report(const QString& text)
{
    services::Messages().Show(text, kTitle, MessageIcon::Critical, MessageButtons::Ok);
}

// The bag files the host offers; a typed name without extension gets ".bag".
CommonDialog& BagDialog()
{
    static CommonDialog dialog = [] {
        CommonDialog d;
        d.SetFilter(CommonDialog::MakeFilter(
            {{QCoreApplication::translate("orv::tools::DesignWindow", "属性包"),
              QStringLiteral("*.bag;*.json")},
             {QCoreApplication::translate("orv::tools::DesignWindow", "所有文件"),
              QStringLiteral("*")}}));
        d.SetDefaultExt(QStringLiteral("bag"));
        // No read-only box wanted: clear the dialog's default flag.
        d.SetFlags(0);
        return d;
    }();
    return dialog;
}

const std::string_view kUsage =
    "usage: orvled design [BAG]\n"
    "  a window to edit a new or saved control on its property pages and save its bag\n"
    "  (needs a display)\n";

// Without QT_QPA_PLATFORM Qt picks a desktop platform, which needs one of these.
bool DisplayNamed()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Qt ends the program when its platform cannot start (a display that does
// not answer, say); it does so through the message handler, so the failure
// can still be one line and exit status 1 instead of an abort.
void PlatformFailed(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        const QString first = message.section(QLatin1Char('\n'), 0, 0);
        std::cerr << "orvled design: cannot open a window: " << first.toStdString() << '\n'
                  << std::flush;
        std::_Exit(1);
    }
    if (type == QtCriticalMsg) {
        std::cerr << message.toStdString() << '\n';
    }
}

}  // namespace

std::string DesignUsage() { return std::string(kUsage); }

DesignWindow::DesignWindow()
{
    QMenu* file =
        menuBar()->addMenu(QCoreApplication::translate("orv::tools::DesignWindow", "文件(&F)"));
    file->addAction(QCoreApplication::translate("orv::tools::DesignWindow", "新建(&N)"),
                    QKeySequence::New, this, [this] { NewControl(); });
    file->addAction(QCoreApplication::translate("orv::tools::DesignWindow", "打开(&O)..."),
                    QKeySequence::Open, this, [this] { Open(); });
    file->addAction(QCoreApplication::translate("orv::tools::DesignWindow", "保存(&S)"),
                    QKeySequence::Save, this, [this] { Save(); });
    file->addAction(QCoreApplication::translate("orv::tools::DesignWindow", "另存为(&A)..."),
                    QKeySequence(QStringLiteral("Ctrl+Shift+S")), this, [this] { SaveAs(); });
    file->addSeparator();
    file->addAction(QCoreApplication::translate("orv::tools::DesignWindow", "退出(&X)"),
                    QKeySequence(QStringLiteral("Ctrl+Q")), this, [this] { close(); });
    QMenu* control =
        menuBar()->addMenu(QCoreApplication::translate("orv::tools::DesignWindow", "控件(&C)"));
    control->addAction(QCoreApplication::translate("orv::tools::DesignWindow", "属性(&P)..."),
                       QKeySequence(Qt::Key_F4), this, [this] { ShowProperties(); });
    control->addAction(QCoreApplication::translate("orv::tools::DesignWindow", "关于(&B)..."), this,
                       [this] { Led().Control().ShowAbout(); });

    // The control sits in a scroll area: the window follows the control's
    // size as far as the screen allows, and a larger control scrolls.
    area_ = new QScrollArea;
    area_->setObjectName(QStringLiteral("controlArea"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    // Room for its scroll bars is no minimum: a small control gets a small window.
    area_->setMinimumSize(1, 1);
    // A changed size hint of the control reaches its parent, the viewport.
    area_->viewport()->installEventFilter(this);
    setCentralWidget(area_);

    auto* led = new LedWidget;
    led->InitNew();
    SetLed(led, QString());
}

DesignWindow::~DesignWindow() = default;

bool DesignWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_->viewport() && event->type() == QEvent::LayoutRequest) {
        FitToControl();
    }
    return QMainWindow::eventFilter(watched, event);
}

void DesignWindow::FitToControl()
{
    if (!led_) {
        return;
    }
    // The menu bar and whatever else surrounds the area stays; the area
    // itself takes the control's size.
    layout()->activate();
    const QSize around = size() - area_->size();
    QSize wanted = led_->sizeHint() + around;
    const QScreen* shown = screen();
    if (!shown) {
        resize(wanted);
        return;
    }
    const QSize room =
        shown->availableGeometry().size() - (frameGeometry().size() - geometry().size());
    // A side that does not fit scrolls; its scroll bar takes room on the other side.
    if (wanted.width() > room.width()) {
        wanted.rheight() += area_->horizontalScrollBar()->sizeHint().height();
    }
    if (wanted.height() > room.height()) {
        wanted.rwidth() += area_->verticalScrollBar()->sizeHint().width();
    }
    resize(wanted.boundedTo(room).expandedTo(minimumSizeHint()));
}

void DesignWindow::SetLed(LedWidget* led, const QString& path)
{
    led->setObjectName(QStringLiteral("led"));
    // A click that sets Value edits the document as much as the pages do.
    connect(led, &LedWidget::changed, this, [this] { MarkModified(); });
    area_->setWidget(led);  // deletes the previous one
    led_ = led;
    FitToControl();
    path_ = path;
    modified_ = false;
    UpdateTitle();
}

void DesignWindow::MarkModified()
{
    modified_ = true;
    UpdateTitle();
}

void DesignWindow::UpdateTitle()
{
    const QString name = path_.isEmpty()
                             ? QCoreApplication::translate("orv::tools::DesignWindow", "新控件")
                             : QFileInfo(path_).fileName();
    setWindowTitle(
        QStringLiteral("%1%2 - %3").arg(name, modified_ ? QStringLiteral("*") : QString(), kTitle));
}

void DesignWindow::NewControl()
{
    if (!MayDiscard()) {
        return;
    }
    auto* led = new LedWidget;
    led->InitNew();
    SetLed(led, QString());
}

bool DesignWindow::OpenBag(const QString& path)
{
    try {
        const PropertyBag bag = PropertyBag::Load(path.toStdString());
        auto* led = new LedWidget;
        led->Control().ReadProperties(bag);
        SetLed(led, path);
        return true;
    } catch (const std::exception& e) {
        Report(QCoreApplication::translate("orv::tools::DesignWindow", "无法打开 %1：\n%2")
                   .arg(path, QString::fromStdString(e.what())));
        return false;
    }
}

bool DesignWindow::SaveBag(const QString& path)
{
    try {
        PropertyBag bag;
        led_->Control().WriteProperties(bag);
        bag.Save(path.toStdString());
    } catch (const std::exception& e) {
        Report(QCoreApplication::translate("orv::tools::DesignWindow", "无法保存 %1：\n%2")
                   .arg(path, QString::fromStdString(e.what())));
        return false;
    }
    path_ = path;
    modified_ = false;
    UpdateTitle();
    return true;
}

void DesignWindow::Open()
{
    if (!MayDiscard()) {
        return;
    }
    if (BagDialog().ShowOpen() == 1) {
        OpenBag(BagDialog().FileName());
    }
}

void DesignWindow::Save()
{
    if (path_.isEmpty()) {
        SaveAs();
    } else {
        SaveBag(path_);
    }
}

void DesignWindow::SaveAs()
{
    if (BagDialog().ShowSave() == 1) {
        SaveBag(BagDialog().FileName());
    }
}

void DesignWindow::ShowProperties()
{
    const std::unique_ptr<PropertySheet> made = MakeDesignSheet(PresetListEntries(), this);
    PropertySheet& sheet = *made;
    for (PropertyPage* page : sheet.Pages()) {
        connect(page, &PropertyPage::ChangedSet, this, [this] { MarkModified(); });
    }
    // The sheet opens again on the page last used.
    sheet.Tabs().setCurrentIndex(std::min(lastPage_, sheet.Tabs().count() - 1));
    sheet.SetSelectedControls({&led_->Control()});
    services::Dialogs().Exec(sheet);
    lastPage_ = sheet.Tabs().currentIndex();
}

bool DesignWindow::MayDiscard()
{
    if (!modified_) {
        return true;
    }
    const MessageResult answer = services::Messages().Show(
        QCoreApplication::translate("orv::tools::DesignWindow", "控件已修改。是否保存修改？"),
        kTitle, MessageIcon::Question, MessageButtons::YesNoCancel);
    if (answer == MessageResult::Cancel) {
        return false;
    }
    if (answer == MessageResult::Yes) {
        Save();
        return !modified_;
    }
    return true;
}

void DesignWindow::closeEvent(QCloseEvent* event)
{
    if (MayDiscard()) {
        event->accept();
    } else {
        event->ignore();
    }
}

int RunDesign(int argc, char** argv)
{
    const Options options(std::vector<std::string>(argv + std::min(argc, 2), argv + argc),
                          {kUsage, {}, 0, 1});
    if (!DisplayNamed()) {
        std::cerr << "orvled design: no display to open a window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set)\n";
        return 1;
    }
    if (!options.Operands().empty()) {
        // A bag that cannot be read is a one-line error, as for every command.
        try {
            PropertyBag::Load(options.Operands()[0]);
        } catch (const std::exception& e) {
            std::cerr << "orvled design: " << e.what() << '\n';
            return 1;
        }
    }
    const QtMessageHandler previous = qInstallMessageHandler(PlatformFailed);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    // The user's language for the window, the pages and Qt's own dialogs.
    translation::InstallHostTranslations(translation::UserLanguage());
    // The control's About menu shows the pages' About box.
    AboutBox aboutBox;
    const services::Scoped<AboutBoxService> installedAboutBox(aboutBox);
    DesignWindow window;
    if (!options.Operands().empty() &&
        !window.OpenBag(QString::fromStdString(options.Operands()[0]))) {
        return 1;
    }
    window.show();
    return QApplication::exec();
}

}  // namespace orv::tools
