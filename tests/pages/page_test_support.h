#pragma once

#include "control/headless_control.h"
#include "control/led_presets.h"
#include "pages/page_controls.h"
#include "pages/page_style.h"
#include "support/recording_dispatch.h"
#include "support/scripted_dialog_backend.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {

// A started control on a headless site, reached by the page through a
// recording wrapper.
struct PageTarget {
    PageTarget() { led.StartNew(); }
    HeadlessControl led{298, 28};
    RecordingDispatch dispatch{led.Control()};
};

// The named child of a page; fails the test when it is missing.
template <typename Widget>
Widget& Child(QWidget& page, const char* name)
{
    auto* child = page.findChild<Widget*>(QString::fromLatin1(name));
    if (!child) {
        ADD_FAILURE() << "no child " << name;
        throw std::runtime_error(name);
    }
    return *child;
}

// Where a part of a scroll bar (an arrow, the thumb) stands, as its style lays it out.
inline QRect ScrollBarPart(const QScrollBar& bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    if (bar.orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// Clicks one arrow of a scroll bar: the up or left one when `towardsTop`.
inline void ClickArrow(QScrollBar& bar, bool towardsTop)
{
    const QRect arrow =
        ScrollBarPart(bar, towardsTop ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

inline void ChooseEntry(QComboBox& list, int index) { list.setCurrentIndex(index); }

// Replaces a text box's text as a user typing it would, one keystroke at a time.
inline void TypeInto(QLineEdit& box, const QString& text)
{
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

inline QStringList PresetEntries()
{
    QStringList entries;
    for (const StylePreset& preset : StylePresets()) {
        entries << preset.listEntry.toString();
    }
    return entries;
}

// How a fixture builds its page.
template <typename Page>
std::unique_ptr<Page> MakePage()
{
    return std::make_unique<Page>();
}

template <>
inline std::unique_ptr<pageStyle> MakePage<pageStyle>()
{
    return std::make_unique<pageStyle>(PresetEntries());
}

// A shown page whose selection is one real control behind a recording
// wrapper, with a scripted user in front of its dialogs. Nothing is loaded
// until a test calls Load (or the page's SelectionChanged).
template <typename Page>
class PageFixture : public ::testing::Test {
protected:
    PageFixture()
    {
        page.SetSelectedControls({&target.dispatch});
        page.show();
    }

    // Loads the page and forgets what was recorded before.
    void Load()
    {
        page.SelectionChanged();
        target.dispatch.calls.clear();
    }

    Dispatch& Control() { return target.led.Control(); }
    std::int32_t Prop(const char* name) { return Control().Get(name).ToLong(); }
    SpinButton& Spin(const char* name) { return Child<SpinButton>(page, name); }

    ScriptedDialogBackend dialogs;
    PageTarget target;
    std::unique_ptr<Page> owned = MakePage<Page>();
    Page& page = *owned;
};

inline QString LabelText(QWidget& page, const char* name)
{
    return Child<QLabel>(page, name).text();
}

}  // namespace orv::test
