#include "apps/demo/instrument_wall.h"

#include "apps/demo/control_library.h"
#include "platform/ole_color.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QVBoxLayout>

#include <cmath>

namespace orv::demo {
namespace {

constexpr QSize kRowSize{150, 16};

// The lit colour of each column, left to right.
constexpr OleColor kColumnColours[InstrumentWall::kColumns] = {
    OleRgb(0, 230, 0), OleRgb(255, 200, 0), OleRgb(255, 40, 40),  OleRgb(0, 200, 255),
    OleRgb(0, 230, 0), OleRgb(255, 120, 0), OleRgb(200, 80, 255), OleRgb(240, 240, 240)};

// Every third row counts in binary; the others are bars.
bool IsBinary(int index) { return index / InstrumentWall::kColumns % 3 == 2; }

void SetUp(Dispatch& row, int index)
{
    row.Put("AutoRedraw", Variant::Boolean(false));
    row.Put("MouseControl", Variant::Boolean(false));
    row.Put("SizeMode", Variant::Long(2));
    row.Put("PosX", Variant::Long(0));
    row.Put("PosY", Variant::Long(0));
    row.Put("LedSeparation", Variant::Long(1));
    row.Put("LedNum", Variant::Long(IsBinary(index) ? 16 : 32));
    row.Put("ValueMode", Variant::Long(IsBinary(index) ? 1 : 0));
    row.Put("StyleShape", Variant::Long(1));
    row.Put("StyleID", Variant::Long(0));
    row.Put("StyleOnColor", Variant::Color(kColumnColours[index % InstrumentWall::kColumns]));
    row.Put("StyleOffColor", Variant::Color(OleRgb(30, 30, 30)));
    row.Put("AutoRedraw", Variant::Boolean(true));
}

}  // namespace

InstrumentWall::InstrumentWall(const QString& libraryPath, QWidget* parent)
    : QWidget(parent, Qt::Window), library_(libraryPath)
{
    setObjectName(QStringLiteral("frmWall"));
    setAttribute(Qt::WA_DeleteOnClose);
    const auto create =
        reinterpret_cast<OrvLedCreatePanelFunction>(library_.resolve("OrvLedCreatePanel"));
    if (!create) {
        throw LibraryError("the control library makes no panel: " +
                           library_.errorString().toStdString());
    }
    setWindowTitle(
        QCoreApplication::translate("orv::demo::InstrumentWall", "仪表墙 — %1 个 LED 控件")
            .arg(kColumns * kRows));

    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("lblRate"));
    unthrottled_ =
        new QCheckBox(QCoreApplication::translate("orv::demo::InstrumentWall", "不限帧率"), this);
    unthrottled_->setObjectName(QStringLiteral("chkUnthrottled"));
    connect(unthrottled_, &QCheckBox::toggled, this,
            [this](bool on) { animation_.setInterval(on ? 0 : 16); });

    panel_ = create(this);
    QWidget* panel = panel_->Widget();
    panel->setObjectName(QStringLiteral("panelWall"));
    panel->setFixedSize(kColumns * kRowSize.width(), kRows * kRowSize.height());
    panel->installEventFilter(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(readout_, 1);
    bar->addWidget(unthrottled_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(panel);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i < kColumns * kRows; ++i) {
        const QRect geometry(
            QPoint(i % kColumns * kRowSize.width(), i / kColumns * kRowSize.height()), kRowSize);
        WindowlessControl* row = panel_->CreateControl(geometry);
        row->InitNew();
        SetUp(row->Automation(), i);
        rows_.push_back(row);
    }

    animation_.setInterval(16);
    connect(&animation_, &QTimer::timeout, this, &InstrumentWall::Tick);
    rate_.setInterval(500);
    connect(&rate_, &QTimer::timeout, this, &InstrumentWall::ShowRate);
    clock_.start();
    since_.start();
    animation_.start();
    rate_.start();
    ShowRate();
}

InstrumentWall::~InstrumentWall()
{
    animation_.stop();
    rate_.stop();
    if (panel_) {
        panel_->Widget()->removeEventFilter(this);
    }
}

void InstrumentWall::Tick()
{
    QElapsedTimer spent;
    spent.start();
    const double t = double(clock_.elapsed()) / 1000.0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int index = int(i);
        std::int32_t value = 0;
        if (IsBinary(index)) {
            value = std::int32_t((frame_ + index * 97) & 0xFFFF);
        } else {
            // Each bar swings at its own pace, as gauges of a plant do.
            const double pace = 0.6 + double(index % 7) * 0.25;
            value =
                std::int32_t(std::lround(16.0 + 15.5 * std::sin(t * pace + double(index) * 0.37)));
        }
        rows_[i]->Automation().Invoke(dispid::Value, InvokeKind::Put, Variant::Long(value));
    }
    ++frame_;
    tickMs_ += double(spent.nsecsElapsed()) / 1e6;
    ++ticks_;
}

bool InstrumentWall::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && panel_ && watched == panel_->Widget()) {
        ++paints_;
    }
    return QWidget::eventFilter(watched, event);
}

void InstrumentWall::ShowRate()
{
    const double seconds = std::max(double(since_.restart()) / 1000.0, 1e-3);
    const double fps = double(paints_) / seconds;
    const double tick = ticks_ > 0 ? tickMs_ / double(ticks_) : 0.0;
    readout_->setText(QCoreApplication::translate("orv::demo::InstrumentWall",
                                                  "%1 帧/秒 · 每帧更新 %2 个控件用 %3 ms")
                          .arg(fps, 0, 'f', 1)
                          .arg(rows_.size())
                          .arg(tick, 0, 'f', 2));
    paints_ = 0;
    tickMs_ = 0.0;
    ticks_ = 0;
}

void AddInstrumentWallItem(QMainWindow& window, const QString& libraryPath)
{
    auto* menu = window.findChild<QMenu*>(QStringLiteral("menuFile"));
    if (!menu) {
        return;
    }
    auto* item =
        new QAction(QCoreApplication::translate("orv::demo::InstrumentWall", "仪表墙(&W)"), menu);
    item->setObjectName(QStringLiteral("menuWall"));
    // An older library without panels leaves the item disabled.
    QLibrary probe(libraryPath);
    item->setEnabled(probe.resolve("OrvLedCreatePanel") != nullptr);
    const QList<QAction*> items = menu->actions();
    menu->insertAction(items.isEmpty() ? nullptr : items.front(), item);
    QObject::connect(item, &QAction::triggered, &window, [&window, libraryPath] {
        try {
            auto* wall = new InstrumentWall(libraryPath, &window);
            wall->show();
        } catch (const LibraryError&) {
            // Checked when the item was added; the library was loaded since.
        }
    });
}

}  // namespace orv::demo
