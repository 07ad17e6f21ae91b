// Every property name a page reads or writes must be a member of the control:
// a page step on a name the control lacks is skipped, so a misspelt name would
// otherwise go unnoticed. The pages' steps are caught on orvled.pages.
#include "pages/page_background.h"
#include "pages/page_caption.h"
#include "pages/page_font.h"
#include "pages/page_led.h"
#include "page_test_support.h"
#include "support/services_doubles.h"

#include <QCheckBox>
#include <QLoggingCategory>

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <vector>

namespace orv {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Turns orvled.pages on at debug level and keeps its messages while it lives.
class PagesLog {
public:
    PagesLog()
    {
        active_ = this;
        previous_ = qInstallMessageHandler(&Record);
        QLoggingCategory::setFilterRules(QStringLiteral("orvled.pages.debug=true"));
    }
    ~PagesLog()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    PagesLog(const PagesLog&) = delete;
    PagesLog& operator=(const PagesLog&) = delete;

    // The steps skipped because the control has no such member, not of that
    // kind, or one that cannot be written.
    std::vector<std::string> NotMembers() const
    {
        std::vector<std::string> found;
        for (const QString& message : messages_) {
            if (message.contains(QLatin1String("no member named")) ||
                message.contains(QLatin1String(" cannot be ")) ||
                message.contains(QLatin1String("read-only"))) {
                found.push_back(message.toStdString());
            }
        }
        return found;
    }

private:
    static void Record(QtMsgType /*type*/, const QMessageLogContext& context,
                       const QString& message)
    {
        if (active_ && qstrcmp(context.category, "orvled.pages") == 0) {
            active_->messages_.push_back(message);
        }
    }

    static inline PagesLog* active_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    std::vector<QString> messages_;
};

// Loads the page, then works every check box, list, scroll bar and colour
// button on it, each of which writes a property and some reload the page.
void Drive(PropertyPage& page, test::ScriptedDialogBackend& dialogs)
{
    page.SelectionChanged();
    for (QCheckBox* box : page.findChildren<QCheckBox*>()) {
        box->click();
        box->click();
    }
    for (QComboBox* list : page.findChildren<QComboBox*>()) {
        for (int i = list->count() - 1; i >= 0; --i) {
            list->setCurrentIndex(i);
        }
    }
    for (QScrollBar* bar : page.findChildren<QScrollBar*>()) {
        test::ClickArrow(*bar, false);
        test::ClickArrow(*bar, true);
    }
    for (ColorButton* button : page.findChildren<ColorButton*>()) {
        dialogs.AnswerColor(OleColor(0x0000FF));
        button->click();
    }
}

struct PageCase {
    const char* name;
    std::function<std::unique_ptr<PropertyPage>()> make;

    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class PageMembers : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageMembers, EveryNameThePageUsesIsAMemberOfTheControl)
{
    test::ScriptedDialogBackend dialogs;
    test::PageTarget target;
    // Two of everything, so that every index spin has somewhere to go.
    for (const char* count : {"FontNum", "StyleNum", "CaptionNum"}) {
        target.led.Control().Put(count, Variant::Long(2));
    }
    const std::unique_ptr<PropertyPage> page = GetParam().make();
    page->SetSelectedControls({&target.dispatch});
    page->show();
    PagesLog log;

    Drive(*page, dialogs);

    EXPECT_THAT(log.NotMembers(), IsEmpty());
    // The page did reach the control.
    EXPECT_FALSE(target.dispatch.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageMembers,
    ::testing::Values(PageCase{"Led", [] { return std::make_unique<pageLED>(); }},
                      PageCase{"Style",
                               [] { return std::make_unique<pageStyle>(test::PresetEntries()); }},
                      PageCase{"Caption", [] { return std::make_unique<pageCaption>(); }},
                      PageCase{"Font", [] { return std::make_unique<pageFont>(); }},
                      PageCase{"BackGround", [] { return std::make_unique<pageBackGround>(); }}),
    [](const ::testing::TestParamInfo<PageCase>& c) { return std::string(c.param.name); });

// A page with a misspelt name, to show that such a step leaves a trace.
class MisspeltPage final : public PropertyPage {
public:
    MisspeltPage() : PropertyPage(QStringLiteral("pageMisspelt"), QStringLiteral("Misspelt")) {}
    void SelectionChanged() override { LoadFromSelection(); }

protected:
    void LoadFromSelection() override
    {
        Step([this] { Control()->Get("LedNumber"); });
        Step([this] { Control()->Put("Refresh", Variant::Long(1)); });
    }
};

TEST(PageSteps, AStepOnANameTheControlLacksIsLoggedWithTheName)
{
    test::PageTarget target;
    MisspeltPage page;
    page.SetSelectedControls({&target.dispatch});
    PagesLog log;

    page.SelectionChanged();

    EXPECT_THAT(log.NotMembers(),
                ElementsAre(HasSubstr("'LedNumber'"), HasSubstr("Refresh cannot be")));
}

}  // namespace
}  // namespace orv
