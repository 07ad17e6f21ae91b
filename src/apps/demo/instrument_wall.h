#pragma once

#include "platform/control_panel.h"

#include <QElapsedTimer>
#include <QLibrary>
#include <QTimer>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QMainWindow;

namespace orv::demo {

// A window of a few hundred animated LED rows on one panel, with the frame
// rate it reaches. The panel comes from the control library's exported
// OrvLedCreatePanel; the rows are driven through their automation interface
// only, like every control of Vitrina.
class InstrumentWall final : public QWidget {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 48;

    // Throws LibraryError when the library at `libraryPath` makes no panel.
    explicit InstrumentWall(const QString& libraryPath, QWidget* parent = nullptr);
    ~InstrumentWall() override;

    ControlPanel& Panel() { return *panel_; }
    // One frame of the animation, as the timer runs it.
    void Tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRate();

    QLibrary library_;
    ControlPanel* panel_ = nullptr;
    std::vector<WindowlessControl*> rows_;
    QLabel* readout_ = nullptr;
    QCheckBox* unthrottled_ = nullptr;
    QTimer animation_;
    QTimer rate_;
    QElapsedTimer clock_;
    QElapsedTimer since_;
    long frame_ = 0;
    long paints_ = 0;
    double tickMs_ = 0.0;
    long ticks_ = 0;
};

// Adds the "instrument wall" item to the window's File menu (menuFile), which
// opens the wall over the library at `libraryPath`.
void AddInstrumentWallItem(QMainWindow& window, const QString& libraryPath);

}  // namespace orv::demo
