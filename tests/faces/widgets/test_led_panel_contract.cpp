// A slot may take a control off the panel, or delete the whole panel, from
// the panel's own signal, whatever raised it.
#include "faces/widgets/led_panel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace orv {
namespace {

struct PanelCase {
    const char* name;
    bool deletePanel;  // or take the control off the panel
    std::function<void(LedPanel&, LedControl&)> trigger;
};

void ClickFirst(LedPanel& panel, LedControl&)
{
    const QPointer<LedPanel> alive(&panel);
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(60, 14));
    if (alive) {
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(60, 14));
    }
}

void SetValue(LedPanel&, LedControl& control) { control.Put("Value", Variant::Long(4)); }

void Key(LedPanel& panel, LedControl& control)
{
    panel.setFocusControl(&control);
    panel.setFocus();
    const QPointer<LedPanel> alive(&panel);
    QTest::keyPress(&panel, Qt::Key_End);
    if (alive) {
        QTest::keyRelease(&panel, Qt::Key_End);
    }
}

const PanelCase kCases[] = {
    {"removeOnClick", false, ClickFirst},     {"removeOnAutomation", false, SetValue},
    {"deletePanelOnClick", true, ClickFirst}, {"deletePanelOnAutomation", true, SetValue},
    {"deletePanelOnKey", true, Key},
};

class PanelDeleteInSlot : public testing::TestWithParam<PanelCase> {};

// The sanitizer build turns any use of what the slot deleted into a failure.
TEST_P(PanelDeleteInSlot, ASlotMayRemoveTheControlOrDeleteThePanel)
{
    const PanelCase& c = GetParam();
    QPointer<LedPanel> panel = new LedPanel;
    panel->resize(420, 60);
    LedControl& first = panel->addControl(QRect(0, 0, 400, 28));
    panel->addControl(QRect(0, 30, 400, 28));
    panel->show();
    QCoreApplication::processEvents();
    int seen = 0;
    QObject::connect(panel, &LedPanel::valueChanged, panel, [&](LedControl* control, int) {
        ++seen;
        if (c.deletePanel) {
            delete panel.data();
        } else if (control == &first) {
            panel->removeControl(first);
        }
    });
    c.trigger(*panel, first);
    EXPECT_GE(seen, 1) << c.name << ": valueChanged was not emitted";
    QCoreApplication::processEvents();
    if (c.deletePanel) {
        EXPECT_TRUE(panel.isNull());
    } else {
        ASSERT_FALSE(panel.isNull());
        EXPECT_EQ(panel->controlCount(), 1);
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(60, 44));  // the other still works
        delete panel.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, PanelDeleteInSlot, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PanelCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace orv
