#pragma once

#include "apps/demo/control_library.h"
#include "apps/demo/saved_form.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

class QGroupBox;
class QLabel;

namespace orv::demo {

class SharedWindows;

// Vitrina's main window, the form `LED`: seventeen LED controls created by
// class from the saved form, two timers animating some of them, the Change
// wiring of the two clickable binary rows, and the menus. Client area
// 8430 x 8445 twips (562 x 563 pixels), fixed size.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // Creates every control of `form` through `library` and hands it its
    // bag. Nothing is shown yet.
    MainWindow(ControlLibrary& library, const std::vector<SavedControl>& form,
               SharedWindows& windows);
    ~MainWindow() override;

    // Shows the window centred, then the control's About box (modal); once it
    // has closed, the help file is set.
    void Start();

    // The LED control `name` (element `index` of a control array). Throws
    // std::out_of_range when the form has no such control.
    Led& Control(const QString& name, int index = -1);

    QTimer& Timer1() { return timer1_; }
    QTimer& Timer2() { return timer2_; }
    void Timer1Tick();
    void Timer2Tick();
    std::uint8_t LoadStep() const { return loadStep_; }

    // The help document, empty until the About box shown at start has closed.
    QString HelpFile() const { return helpFile_; }
    void OpenHelp();
    void OpenHomePage();
    // What "联机帮助    F1" does: a press of F1 on the active window.
    void SendHelpKey();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QString name;
        int index;
        Led led;
    };
    class ChangeSink;

    void BuildWidgets();
    void BuildMenus();
    void LoadControls(ControlLibrary& library, const std::vector<SavedControl>& form);
    void OnChange(const QString& name);

    SharedWindows& windows_;
    QWidget* client_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QLabel* label1_ = nullptr;
    std::vector<Placed> controls_;
    std::vector<std::unique_ptr<ChangeSink>> sinks_;
    QTimer timer1_;
    QTimer timer2_;
    std::uint8_t loadStep_ = 0;
    QString helpFile_;
    std::mt19937 random_{std::random_device{}()};
};

// The name of the program's help document, beside the program.
inline constexpr char kHelpFileName[] = "led_help.html";

}  // namespace orv::demo
