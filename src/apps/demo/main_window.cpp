#include "apps/demo/main_window.h"

#include "apps/demo/form_widgets.h"
#include "apps/demo/instrument_wall.h"
#include "apps/demo/shared_windows.h"
#include "platform/about_texts.h"
#include "platform/translation.h"
#include "platform/twips.h"

#include "common/failure.h"
#include "common/rounding.h"
#include "platform/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>

#include <stdexcept>

namespace orv::demo {

// Forwards one control's Change event to the window.
class MainWindow::ChangeSink final : public EventSink {
public:
    ChangeSink(ControlObject& object, std::function<void()> onChange)
        : object_(object), onChange_(std::move(onChange))
    {
        object_.ConnectEvents(this);
    }
    ~ChangeSink() override { object_.DisconnectEvents(this); }
    ChangeSink(const ChangeSink&) = delete;
    ChangeSink& operator=(const ChangeSink&) = delete;

    void OnEvent(const EventInfo& event, std::span<Variant>) override
    {
        if (event.name == "Change") {
            onChange_();
        }
    }

private:
    ControlObject& object_;
    std::function<void()> onChange_;
};

MainWindow::MainWindow(ControlLibrary& library, const std::vector<SavedControl>& form,
                       SharedWindows& windows)
    : windows_(windows)
{
    setObjectName(QStringLiteral("LED"));
    setWindowTitle(tr("Orvane LED 演示程序V3.0+"));
    setWindowIcon(ProgramIcon());
    // Fixed single border: no maximise button, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    BuildWidgets();
    BuildMenus();
    AddInstrumentWallItem(*this, library.Path());
    LoadControls(library, form);

    sinks_.push_back(std::make_unique<ChangeSink>(Control(QStringLiteral("DLed1")).Object(),
                                                  [this] { OnChange(QStringLiteral("DLed1")); }));
    sinks_.push_back(std::make_unique<ChangeSink>(Control(QStringLiteral("DLed6")).Object(),
                                                  [this] { OnChange(QStringLiteral("DLed6")); }));

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(50);
    connect(&timer1_, &QTimer::timeout, this, &MainWindow::Timer1Tick);
    timer2_.setObjectName(QStringLiteral("Timer2"));
    timer2_.setInterval(1000);
    connect(&timer2_, &QTimer::timeout, this, &MainWindow::Timer2Tick);
    timer1_.start();
    timer2_.start();

    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    timer1_.stop();
    timer2_.stop();
    // The controls outlive this body (their widgets go with the window's
    // children), so stop listening to them first.
    sinks_.clear();
}

void MainWindow::BuildWidgets()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(TwipsToPixels(8430), TwipsToPixels(8445));
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    auto* shape1 = new OutlineShape(client_, QColor(0xFF, 0xFF, 0x00));
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(TwipsRect(390, 540, 1665, 1665));

    frame3_ = new QGroupBox(tr("二进制："), client_);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    frame3_->setFont(FormFont(u"Times New Roman", 9));
    frame3_->setGeometry(TwipsRect(390, 4230, 6315, 2175));

    label1_ = new QLabel(client_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label1_->setFont(FormFont(u"Times New Roman", 12, true));
    label1_->setGeometry(TwipsRect(6750, 4530, 1560, 345));

    auto* label2 = new QLabel(tr("支持鼠标操作"), client_);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    label2->setGeometry(TwipsRect(6960, 2130, 1155, 225));
}

void MainWindow::BuildMenus()
{
    auto addMenu = [this](QMenu* under, const char* name, const QString& caption) {
        QMenu* menu = under ? under->addMenu(caption) : menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    auto addItem = [](QMenu* menu, const char* name, const QString& caption, auto&& action) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        QObject::connect(item, &QAction::triggered, menu, action);
        return item;
    };

    QMenu* menuFile = addMenu(nullptr, "menuFile", tr("文件(&F)"));
    addItem(menuFile, "menuExit", tr("退出(&X)"), [this] { close(); });

    QMenu* menuOrder = addMenu(nullptr, "menuOrder", tr("订单(&O)"));
    addItem(menuOrder, "menuFill", tr("填写订单"), [this] { windows_.ShowOrder(); });
    addItem(menuOrder, "menuList", tr("价格列表"), [this] { windows_.ShowList(); });

    QMenu* menuHelp = addMenu(nullptr, "menuHelp", tr("帮助(&H)"));
    addItem(menuHelp, "menuContents", tr("联机帮助    F1"), [this] { SendHelpKey(); });
    addItem(menuHelp, "menuAbout", tr("关于..."),
            [this] { Control(QStringLiteral("DLed1")).ShowAbout(); });
    addItem(menuHelp, "menuLibrary", QStringLiteral("Kestrin"), [this] { windows_.ShowLibrary(); });
    menuHelp->addSeparator()->setObjectName(QStringLiteral("menuSep"));
    addItem(menuHelp, "menuHome", tr("Orvane主页"), [this] { OpenHomePage(); });
}

void MainWindow::LoadControls(ControlLibrary& library, const std::vector<SavedControl>& form)
{
    for (const SavedControl& saved : form) {
        QWidget* parent = saved.parent == frame3_->objectName() ? frame3_ : client_;
        ControlObject* object = library.Create(parent);
        if (!object) {
            throw LibraryError("the control library created no " + saved.name.toStdString());
        }
        QWidget* widget = object->Widget();
        widget->setObjectName(saved.index < 0
                                  ? saved.name
                                  : QStringLiteral("%1(%2)").arg(saved.name).arg(saved.index));
        // Placed first, so that the layout the bag's loading ends with fits.
        widget->setGeometry(
            TwipsRect(saved.twips.x(), saved.twips.y(), saved.twips.width(), saved.twips.height()));
        object->Load(saved.bag);
        controls_.push_back({saved.name, saved.index, Led(object)});
    }
}

Led& MainWindow::Control(const QString& name, int index)
{
    for (Placed& placed : controls_) {
        if (placed.name == name && placed.index == index) {
            return placed.led;
        }
    }
    throw std::out_of_range("the main window has no control " + name.toStdString() +
                            (index < 0 ? std::string() : "(" + std::to_string(index) + ")"));
}

void MainWindow::Start()
{
    adjustSize();
    CentreOnScreen(*this);
    show();
    Control(QStringLiteral("DLed1")).ShowAbout();
    // The English help lies beside the Chinese one.
    const bool english = translation::CurrentLanguage() == translation::Language::English;
    helpFile_ =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(english ? QStringLiteral("led_help_en.html") : QLatin1String(kHelpFileName));
}

void MainWindow::Timer1Tick()
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i <= 5; ++i) {
        Control(QStringLiteral("ledVolume"), i).SetValue(RoundToLong(unit(random_) * 20));
    }
}

void MainWindow::Timer2Tick()
{
    Led& load = Control(QStringLiteral("DLed2"), 1);
    ++loadStep_;
    if (loadStep_ == 6) {
        load.SetCaption(0, QStringLiteral("END"));
        load.SetValue(6);
    } else if (loadStep_ < 6) {
        load.SetValue(loadStep_);
    } else {
        loadStep_ = 0;
        load.SetCaption(0, QStringLiteral("L O A D. . ."));
        load.SetValue(0);
    }
}

void MainWindow::OnChange(const QString& name)
{
    if (name == u"DLed1") {
        label1_->setText(QString::number(Control(name).Value()));
    } else if (name == u"DLed6") {
        Control(QStringLiteral("DLed7")).SetValue(Control(name).Value());
    }
}

void MainWindow::OpenHelp()
{
    if (helpFile_.isEmpty()) {
        return;
    }
    if (!services::Launcher().Open(QUrl::fromLocalFile(helpFile_))) {
        services::Messages().Show(
            tr("无法打开帮助文件：%1").arg(QDir::toNativeSeparators(helpFile_)), windowTitle(),
            MessageIcon::Warning, MessageButtons::Ok);
    }
}

void MainWindow::OpenHomePage()
{
    const QUrl home(about::kHomePage.toString());
    if (!services::Launcher().Open(home)) {
        services::Messages().Show(tr("无法启动浏览器打开 %1").arg(home.toString()), windowTitle(),
                                  MessageIcon::Warning, MessageButtons::Ok);
    }
}

void MainWindow::SendHelpKey()
{
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        target = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // F1 on any window of the program opens the help document.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        OpenHelp();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    windows_.CloseAll();
    event->accept();
}

}  // namespace orv::demo
