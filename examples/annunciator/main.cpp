// An annunciator window: 4 x 8 alarm lamps with captions, one row per
// sequence (A, M, R, F1A), simulated process inputs, the Acknowledge, Reset
// and Test pushbuttons and a horn. A click on a flashing lamp acknowledges it.
//
//   orvled_annunciator                    runs the window
//   orvled_annunciator --screenshots DIR  writes DIR/annunciator-lit.png and
//                                         DIR/annunciator-dark.png, the same
//                                         alarms in both phases of a flash, and exits

#include <orvled/Annunciator>
#include <orvled/LedWidget>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

constexpr int kRows = 4;
constexpr int kLamps = 8;
constexpr int kLampWidth = 96;

const std::array<const char*, kRows* kLamps> kCaptions = {
    "TANK 1\nHIGH",   "TANK 1\nLOW",     "TANK 2\nHIGH",   "TANK 2\nLOW",     "PUMP 1\nTRIP",
    "PUMP 2\nTRIP",   "FEED\nLOW FLOW",  "DRAIN\nBLOCKED", "BOILER\nPRESS",   "BOILER\nTEMP",
    "STEAM\nLEAK",    "FLAME\nFAIL",     "FUEL\nLOW",      "AIR\nLOW",        "STACK\nTEMP",
    "WATER\nLOW",     "COOLER\nTEMP",    "COOLER\nFLOW",   "FAN 1\nFAIL",     "FAN 2\nFAIL",
    "OIL\nPRESS",     "OIL\nTEMP",       "FILTER\nDIFF P", "VIBRATION\nHIGH", "MAIN\nBREAKER",
    "BUS\nUNDERVOLT", "UPS\nON BATT",    "GEN\nFAIL",      "EARTH\nFAULT",    "FIRE\nDETECT",
    "GAS\nDETECT",    "E-STOP\nPRESSED",
};

// The horn: Qt Widgets offers the system bell; it rings twice a second while
// a horn sounds and every two seconds for the ringback tone.
class Horn : public QObject {
public:
    explicit Horn(QLabel* lamp) : lamp_(lamp)
    {
        connect(&bell_, &QTimer::timeout, [] { QApplication::beep(); });
        Update();
    }
    void SetHorn(int group, bool on) { Set(horns_, group, on); }
    void SetRingback(int group, bool on) { Set(ringbacks_, group, on); }

private:
    void Set(std::array<bool, kRows>& sounding, int group, bool on)
    {
        sounding[static_cast<std::size_t>(group)] = on;
        Update();
    }
    void Update()
    {
        const bool horn = std::find(horns_.begin(), horns_.end(), true) != horns_.end();
        const bool ringback =
            std::find(ringbacks_.begin(), ringbacks_.end(), true) != ringbacks_.end();
        lamp_->setText(horn       ? QStringLiteral("HORN")
                       : ringback ? QStringLiteral("RINGBACK")
                                  : QStringLiteral("silent"));
        if (!horn && !ringback) {
            bell_.stop();
            return;
        }
        const int interval = horn ? 500 : 2000;
        if (!bell_.isActive() || bell_.interval() != interval) {
            QApplication::beep();
            bell_.start(interval);
        }
    }

    QLabel* lamp_;
    QTimer bell_;
    std::array<bool, kRows> horns_{};
    std::array<bool, kRows> ringbacks_{};
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int shotsAt = static_cast<int>(args.indexOf(QStringLiteral("--screenshots")));
    const QString shots = shotsAt > 0 && shotsAt + 1 < args.size() ? args[shotsAt + 1] : QString();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Annunciator"));
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    orv::Annunciator alarms;
    alarms.setAcknowledgeOnClick(true);
    const std::array<orv::Annunciator::Sequence, kRows> sequences = {
        orv::Annunciator::A, orv::Annunciator::M, orv::Annunciator::R, orv::Annunciator::F1A};
    const std::array<const char*, kRows> names = {"A\nauto reset", "M\nmanual reset", "R\nringback",
                                                  "F1A\nfirst out"};
    std::array<orv::LedWidget*, kRows> rows{};
    for (int r = 0; r < kRows; ++r) {
        auto* row = new orv::LedWidget;
        row->setValueMode(orv::LedWidget::Binary);
        row->setLedNum(kLamps);
        row->setSizeMode(orv::LedWidget::ByControl);  // the lamps share the row evenly
        row->setStyleShapeAt(0, orv::LedWidget::RoundedRectangle);
        row->setStyleColors(0, QColor(255, 64, 32), QColor(70, 20, 16));
        row->setMouseControl(true);
        row->setFixedSize(kLamps * kLampWidth, 40);
        rows[static_cast<std::size_t>(r)] = row;
        alarms.addRow(alarms.addGroup(), row, 0, kLamps, sequences[static_cast<std::size_t>(r)]);

        auto* name = new QLabel(QString::fromLatin1(names[static_cast<std::size_t>(r)]));
        grid->addWidget(name, 2 * r, 0, 2, 1);
        grid->addWidget(row, 2 * r, 1, 1, kLamps);
        for (int i = 0; i < kLamps; ++i) {
            auto* caption = new QLabel(
                QString::fromLatin1(kCaptions[static_cast<std::size_t>(r * kLamps + i)]));
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            caption->setFixedWidth(kLampWidth);
            grid->addWidget(caption, 2 * r + 1, 1 + i);
        }
    }
    grid->setHorizontalSpacing(0);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* acknowledge = new QPushButton(QStringLiteral("Acknowledge"));
    auto* reset = new QPushButton(QStringLiteral("Reset"));
    auto* test = new QPushButton(QStringLiteral("Test (hold)"));
    auto* simulate = new QCheckBox(QStringLiteral("Simulate process"));
    auto* hornLamp = new QLabel;
    simulate->setChecked(shots.isEmpty());
    for (QWidget* w : std::initializer_list<QWidget*>{acknowledge, reset, test, simulate}) {
        buttons->addWidget(w);
    }
    buttons->addStretch();
    buttons->addWidget(new QLabel(QStringLiteral("Audible:")));
    buttons->addWidget(hornLamp);
    QObject::connect(acknowledge, &QPushButton::clicked, &alarms,
                     &orv::Annunciator::acknowledgeAll);
    QObject::connect(reset, &QPushButton::clicked, &alarms, &orv::Annunciator::resetAll);
    QObject::connect(test, &QPushButton::pressed, &alarms, [&] { alarms.setTestAll(true); });
    QObject::connect(test, &QPushButton::released, &alarms, [&] { alarms.setTestAll(false); });

    Horn horn(hornLamp);
    QObject::connect(&alarms, &orv::Annunciator::hornChanged, &horn, &Horn::SetHorn);
    QObject::connect(&alarms, &orv::Annunciator::ringbackChanged, &horn, &Horn::SetRingback);

    // The process: now and then a condition goes abnormal, or back to normal.
    QTimer process;
    QObject::connect(&process, &QTimer::timeout, &alarms, [&] {
        if (!simulate->isChecked()) {
            return;
        }
        auto* random = QRandomGenerator::global();
        const int point = random->bounded(kRows * kLamps);
        const bool abnormal = alarms.isAbnormal(point);
        if (abnormal ? random->bounded(3) != 0 : random->bounded(4) == 0) {
            alarms.setAbnormal(point, !abnormal);
        }
    });
    process.start(400);

    window.show();
    if (shots.isEmpty()) {
        return QApplication::exec();
    }

    // Screenshots: new alarms flashing, acknowledged ones steady, a ringback,
    // a first out; grabbed when the flashing lamps light and when they go dark.
    for (int point : {1, 4, 8, 11, 13, 17, 21, 26, 27}) {
        alarms.setAbnormal(point, true);
    }
    alarms.acknowledge(4);
    alarms.acknowledge(8);
    alarms.acknowledge(21);
    alarms.setAbnormal(21, false);  // R: ringback
    alarms.acknowledge(17);
    QDir().mkpath(shots);
    int grabbed = 0;
    QObject::connect(rows[0], &orv::LedWidget::valueChanged, &window, [&] {
        // Once every lamp of this phase change is drawn.
        QTimer::singleShot(0, &window, [&] {
            if (grabbed == 2) {
                return;
            }
            const bool lit = alarms.isLit(1);
            window.grab().save(QDir(shots).filePath(lit ? QStringLiteral("annunciator-lit.png")
                                                        : QStringLiteral("annunciator-dark.png")));
            if (++grabbed == 2) {
                QApplication::quit();
            }
        });
    });
    return QApplication::exec();
}
