// The order form and the two information windows, driven through their widgets.
#include "apps/demo/catalog.h"
#include "apps/demo/info_windows.h"
#include "apps/demo/order_form.h"
#include "apps/demo/print_service.h"
#include "apps/demo/shared_windows.h"
#include "platform/about_texts.h"
#include "support/services_doubles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::demo {
namespace {

// Answers every print job with `outcome` and keeps what it was given.
class ScriptedPrinter final : public PrintService {
public:
    explicit ScriptedPrinter(PrintOutcome outcome) : outcome_(outcome) {}
    PrintOutcome PrintImage(const QImage& image) override
    {
        printed.push_back(image);
        return outcome_;
    }
    std::vector<QImage> printed;

private:
    PrintOutcome outcome_;
    ScopedPrinter install_{*this};
};

class OrderFormTest : public ::testing::Test {
protected:
    QLabel* Label(const char* name) { return order.findChild<QLabel*>(QLatin1String(name)); }
    QWidget* Page(const char* name) { return order.findChild<QWidget*>(QLatin1String(name)); }
    void Type(int row, const QString& text) { order.Quantity(row - 1)->setText(text); }
    QString Amount(int row) { return order.Amount(row - 1)->text(); }

    SharedWindows windows;
    OrderForm& order = windows.Order();
};

struct PriceCase {
    int row;  // 1 for Item01
    const char* quantity;
    const char* amount;
};

void PrintTo(const PriceCase& c, std::ostream* os)
{
    *os << "Item" << c.row << " x '" << c.quantity << "'";
}

class RowPricing : public OrderFormTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(RowPricing, TypingAQuantityPricesTheRowAndTotals)
{
    const PriceCase& c = GetParam();
    Type(c.row, QString::fromUtf8(c.quantity));
    EXPECT_EQ(Amount(c.row), QString::fromUtf8(c.amount));
    // The only priced row makes the whole total ("0" counts as nothing).
    const QString amount = QString::fromUtf8(c.amount);
    EXPECT_EQ(Label("lblSum")->text(), amount == u"0" ? QStringLiteral("0.00") : amount);
    EXPECT_EQ(Label("lblCharge")->text(), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, RowPricing,
    ::testing::Values(PriceCase{16, "1", "1400.00"}, PriceCase{16, "3", "2800.00"},
                      PriceCase{16, "10", "7700.00"}, PriceCase{16, "15", "10500.00"},
                      PriceCase{16, "60", "23800.00"}, PriceCase{2, "2", "525.00"},
                      PriceCase{2, "45", "5337.50"}, PriceCase{2, "4", "875.00"},
                      PriceCase{2, "3.5", "875.00"}, PriceCase{2, "2.5", "525.00"},
                      PriceCase{2, "-3", "-1050.00"}, PriceCase{4, "1", "200.00"},
                      PriceCase{2, "", "0.00"}, PriceCase{2, "abc", "0.00"},
                      PriceCase{1, "1", "4500.00"}, PriceCase{1, "10", "18000.00"},
                      PriceCase{1, "11", "0"}, PriceCase{1, "-2", "0.00"}));

TEST_F(OrderFormTest, TotalIsEmptyUntilAQuantityChangesThenFollowsEveryRow)
{
    for (int row = 1; row <= 16; ++row) {
        EXPECT_EQ(order.Quantity(row - 1)->text(), QStringLiteral("0"));
        EXPECT_EQ(Amount(row), QStringLiteral("0"));
    }
    EXPECT_EQ(Label("lblSum")->text(), QString());

    Type(2, QStringLiteral("2"));
    EXPECT_EQ(Label("lblSum")->text(), QStringLiteral("525.00"));
    Type(1, QStringLiteral("11"));  // not priced: adds nothing
    EXPECT_EQ(Label("lblSum")->text(), QStringLiteral("525.00"));
    Type(1, QStringLiteral("1"));
    EXPECT_EQ(Label("lblSum")->text(), QStringLiteral("5025.00"));
    Type(3, QStringLiteral("-1"));  // a negative quantity lowers the total
    EXPECT_EQ(Label("lblSum")->text(), QStringLiteral("4825.00"));
    Type(2, QString());
    EXPECT_EQ(Label("lblSum")->text(), QStringLiteral("4300.00"));
    EXPECT_EQ(Label("lblCharge")->text(), QStringLiteral("0"));
}

TEST_F(OrderFormTest, AnAmountThatOverflowsKeepsTheRowsPreviousAmount)
{
    Type(16, QStringLiteral("5"));
    Type(2, QStringLiteral("1"));
    Type(16, QStringLiteral("-2000000"));  // -2000000 x 1400 does not fit 32 bits
    EXPECT_EQ(Amount(16), QStringLiteral("4200.00"));
    EXPECT_EQ(Label("lblSum")->text(), QStringLiteral("4550.00"));
}

TEST_F(OrderFormTest, DirectionButtonSwitchesPagesAndBack)
{
    auto* button = order.findChild<QPushButton*>(QStringLiteral("cmdDirection"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(Page("picCustomer")->isHidden());
    EXPECT_TRUE(Page("picList")->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("下一页(&N)"));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(Page("picCustomer")->isHidden());
    EXPECT_FALSE(Page("picList")->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("上一页(&N)"));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(Page("picCustomer")->isHidden());
    EXPECT_TRUE(Page("picList")->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("下一页(&N)"));
}

TEST_F(OrderFormTest, PrinterErrorIsShownAndTheFormKeepsItsContents)
{
    ScriptedPrinter printer(PrintOutcome::PrinterError);
    test::ScriptedMessages messages;
    messages.Answer(MessageResult::Ok);
    Type(2, QStringLiteral("2"));
    order.show();

    QTest::mouseClick(order.findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("打印机错误，请检查打印机是否正确连接。"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("错误!"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(order.isVisible());
    EXPECT_EQ(Amount(2), QStringLiteral("525.00"));
    EXPECT_EQ(Label("lblSum")->text(), QStringLiteral("525.00"));
}

TEST_F(OrderFormTest, PrintingBuildsThePriceListUnseenAndLaterShowsThatInstance)
{
    ScriptedPrinter printer(PrintOutcome::Printed);
    test::ScriptedMessages messages;  // no box expected
    ASSERT_EQ(windows.ExistingList(), nullptr);

    order.PrintList();

    ListWindow* list = windows.ExistingList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isHidden());
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].size(), list->size());
    windows.ShowList();
    EXPECT_EQ(windows.ExistingList(), list);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(OrderFormTest, OtherPrintFailuresAreSilent)
{
    ScriptedPrinter printer(PrintOutcome::Failed);
    test::ScriptedMessages messages;
    order.PrintList();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(printer.printed.size(), 1u);
}

TEST_F(OrderFormTest, ClosingReleasesTheFormAndTheNextOneStartsAfresh)
{
    order.show();
    order.SwitchPage();
    Type(5, QStringLiteral("3"));
    order.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("张三"));
    QPointer<OrderForm> first(&order);

    order.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(windows.ExistingOrder(), nullptr);

    OrderForm& fresh = windows.Order();
    EXPECT_EQ(fresh.Quantity(4)->text(), QStringLiteral("0"));
    EXPECT_EQ(fresh.Amount(4)->text(), QStringLiteral("0"));
    EXPECT_TRUE(fresh.findChild<QLineEdit*>(QStringLiteral("txtName"))->text().isEmpty());
    EXPECT_FALSE(fresh.findChild<QWidget*>(QStringLiteral("picCustomer"))->isHidden());
}

TEST(PriceList, ShowsEveryCatalogueRowWithItsPrice)
{
    SharedWindows windows;
    ListWindow& list = windows.List();
    for (const CatalogEntry& entry : kCatalog) {
        QLabel* name = list.findChild<QLabel*>(entry.row.toString());
        ASSERT_NE(name, nullptr) << entry.row.toString().toStdString();
        EXPECT_EQ(name->text(), entry.name.toString());
    }
    EXPECT_EQ(list.size(), QSize(497, 460));
}

TEST(LibraryWindowTest, IntroductionIsReadOnlyAndTheWebLabelOpensTheMakersPage)
{
    test::RecordingLauncher launcher;
    SharedWindows windows;
    windows.ShowLibrary();
    LibraryWindow* library = windows.ExistingLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->Introduction()->isReadOnly());
    EXPECT_EQ(library->Introduction()->verticalScrollBar()->value(), 0);

    auto* label8 = library->findChild<QLabel*>(QStringLiteral("Label8"));
    ASSERT_NE(label8, nullptr);
    QTest::mouseClick(label8, Qt::LeftButton);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], QUrl(kEnglishPage.toString()));
    EXPECT_EQ(label8->toolTip(), kEnglishPage.toString());
}

TEST(SharedWindowsTest, CloseAllClosesListOrderAndLibraryInThatOrder)
{
    SharedWindows windows;
    std::vector<QString> closed;
    windows.ShowLibrary();
    windows.ShowOrder();
    windows.ShowList();
    for (QWidget* window : std::initializer_list<QWidget*>{
             windows.ExistingLibrary(), windows.ExistingOrder(), windows.ExistingList()}) {
        QObject::connect(window, &QObject::destroyed,
                         [&closed, name = window->objectName()] { closed.push_back(name); });
    }
    windows.CloseAll();
    EXPECT_EQ(closed, (std::vector<QString>{QStringLiteral("List"), QStringLiteral("Order"),
                                            QStringLiteral("Library")}));
    EXPECT_EQ(windows.ExistingList(), nullptr);
    EXPECT_EQ(windows.ExistingOrder(), nullptr);
    EXPECT_EQ(windows.ExistingLibrary(), nullptr);
}

// Order and List are drawn on the system menu colour (&H80000004&), silver
// in the fixed colour table, on both of Order's pages.
TEST_F(OrderFormTest, OrderAndListShowTheMenuColourBehindTheirControls)
{
    const QColor menu(0xC0, 0xC0, 0xC0);
    const QImage customer = order.grab().toImage();
    EXPECT_EQ(customer.pixelColor(order.width() - 3, order.height() - 3), menu);
    order.SwitchPage();
    const QImage list = order.grab().toImage();
    EXPECT_EQ(list.pixelColor(order.width() - 3, order.height() - 3), menu);
    ListWindow& prices = windows.List();
    const QImage priceList = prices.grab().toImage();
    EXPECT_EQ(priceList.pixelColor(prices.width() - 3, 3), menu);
    EXPECT_EQ(priceList.pixelColor(prices.width() - 3, prices.height() - 3), menu);
}

}  // namespace
}  // namespace orv::demo
