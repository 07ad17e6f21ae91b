#pragma once

#include "apps/tools/design_command.h"
#include "pages/property_sheet.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {

// Runs the host's Properties command as a person meets it: the sheet runs
// modally in its own event loop, and `act` works on it from inside that loop.
// A sheet `act` leaves open is closed with Cancel.
inline void WithSheet(tools::DesignWindow& window, const std::function<void(PropertySheet&)>& act)
{
    bool ran = false;
    QTimer::singleShot(0, &window, [&] {
        auto* sheet = qobject_cast<PropertySheet*>(QApplication::activeModalWidget());
        if (!sheet) {
            ADD_FAILURE() << "the sheet is not the modal window";
            return;
        }
        ran = true;
        sheet->activateWindow();
        if (!QTest::qWaitForWindowActive(sheet)) {
            ADD_FAILURE() << "the sheet never became active";
        }
        act(*sheet);
        if (sheet->isVisible()) {
            sheet->reject();
        }
    });
    window.ShowProperties();
    EXPECT_TRUE(ran);
}

}  // namespace orv::test
