#include "apps/demo/order_form.h"

#include "apps/demo/catalog.h"
#include "apps/demo/form_widgets.h"
#include "apps/demo/info_windows.h"
#include "apps/demo/order_pricing.h"
#include "apps/demo/print_service.h"
#include "apps/demo/shared_windows.h"
#include "platform/about_texts.h"
#include "platform/services.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orv::demo {
namespace {

constexpr int kPageTop = 48;
constexpr int kRowHeight = 22;  // 330 twips

QLabel* AddLabel(QWidget* parent, const QString& text, QRect where,
                 Qt::Alignment align = Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(where);
    label->setAlignment(align);
    return label;
}

QLineEdit* AddField(QWidget* parent, const char* name, QRect where)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(where);
    return field;
}

QLabel* AddBlueTotal(QWidget* parent, const char* name, const QString& text, QRect where)
{
    QLabel* label = AddLabel(parent, text, where, Qt::AlignCenter);
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFont(FormFont(u"Times New Roman", 12, true));
    label->setStyleSheet(QStringLiteral("color: #0000FF;"));
    return label;
}

}  // namespace

OrderForm::OrderForm(SharedWindows& windows) : QWidget(nullptr), windows_(windows)
{
    setObjectName(QStringLiteral("Order"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Orvane产品订单"));
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(553, 482);
    UseMenuBackColor(*this);

    cmdDirection_ = new QPushButton(tr("下一页(&N)"), this);
    cmdDirection_->setObjectName(QStringLiteral("cmdDirection"));
    PlaceTwips(cmdDirection_, 0, 0, 1185, 345);
    connect(cmdDirection_, &QPushButton::clicked, this, &OrderForm::SwitchPage);
    auto* cmdPrint = new QPushButton(tr("打印订单(&P)"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    PlaceTwips(cmdPrint, 1200, 0, 1935, 345);
    connect(cmdPrint, &QPushButton::clicked, this, &OrderForm::PrintList);

    QLabel* maker = AddLabel(this, about::kCompany.toString(), QRect(6, 26, 250, 18));
    maker->setFont(FormFont(u"Times New Roman", 11, true));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    AddLabel(this, tr("版本：Kestrin V 3.0 专业版"), QRect(300, 0, 245, 15), right);
    AddLabel(this, tr("介质：光盘一张，附印刷手册"), QRect(300, 15, 245, 15), right);
    AddLabel(this, tr("发货：款到后三个工作日内快递"), QRect(300, 30, 245, 15), right);

    picCustomer_ = new QWidget(this);
    picCustomer_->setObjectName(QStringLiteral("picCustomer"));
    picCustomer_->setGeometry(0, kPageTop, width(), height() - kPageTop);
    BuildCustomerPage(picCustomer_);

    picList_ = new QWidget(this);
    picList_->setObjectName(QStringLiteral("picList"));
    picList_->setGeometry(0, kPageTop, width(), height() - kPageTop);
    BuildListPage(picList_);
    picList_->hide();
}

void OrderForm::BuildCustomerPage(QWidget* page)
{
    QLabel* heading =
        AddLabel(page, tr("用户信息"), QRect(0, 0, page->width(), 24), Qt::AlignCenter);
    heading->setFont(FormFont(u"SimSun", 12, true));

    struct Field {
        const char* caption;
        const char* name;
        QRect label;
        QRect box;
    };
    const Field fields[] = {
        {QT_TR_NOOP("姓名："), "txtName", {10, 28, 70, 21}, {80, 28, 180, 21}},
        {QT_TR_NOOP("日期："), "txtDate", {280, 28, 80, 21}, {360, 28, 180, 21}},
        {QT_TR_NOOP("公司："), "Text1", {10, 54, 70, 21}, {80, 54, 460, 21}},
        {QT_TR_NOOP("地址："), "Text4", {10, 80, 70, 21}, {80, 80, 460, 21}},
        {QT_TR_NOOP("电话："), "Text5", {280, 106, 80, 21}, {360, 106, 180, 21}},
        {QT_TR_NOOP("传真："), "Text8", {10, 132, 70, 21}, {80, 132, 180, 21}},
        {QT_TR_NOOP("电子邮件："), "Text7", {280, 132, 80, 21}, {360, 132, 180, 21}},
        {QT_TR_NOOP("网    址："), "Text6", {10, 158, 70, 21}, {80, 158, 460, 21}},
    };
    for (const Field& field : fields) {
        AddLabel(page, tr(field.caption), field.label);
        AddField(page, field.name, field.box);
    }
    AddLabel(page, tr("国家："), QRect(10, 106, 70, 21));
    QLabel* country = AddLabel(page, tr("中国"), QRect(80, 106, 180, 21), Qt::AlignCenter);
    country->setObjectName(QStringLiteral("Label71"));
    country->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    AddLabel(page, tr("汇款方式："), QRect(10, 184, 70, 21));
    auto* optCheck = new QRadioButton(tr("银行电汇"), page);
    optCheck->setObjectName(QStringLiteral("optCheck"));
    optCheck->setGeometry(80, 184, 110, 21);
    optCheck->setChecked(true);
    auto* optPost = new QRadioButton(tr("现金、支票"), page);
    optPost->setObjectName(QStringLiteral("optPost"));
    optPost->setGeometry(200, 184, 120, 21);

    auto* fraCheck = new QGroupBox(tr("汇款信息"), page);
    fraCheck->setObjectName(QStringLiteral("fraCheck"));
    fraCheck->setGeometry(10, 212, 533, 92);
    AddLabel(fraCheck,
             tr("开户银行：示例银行科技园支行\n户    名：%1\n账    号：6200 0000 0000 0142\n"
                "联 系 人：销售部　%2")
                 .arg(about::kCompany.toString(), about::Text(about::kTelephone)),
             QRect(12, 18, 510, 70), Qt::AlignLeft | Qt::AlignTop);

    auto* frame2 = new QGroupBox(tr("注意:"), page);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(10, 310, 533, 112);
    QLabel* notices = AddLabel(
        frame2,
        tr("1. 请认真填写订单，特别是电子邮件地址，我们将通过它与您联系并发送注册信息。\n"
           "2. 填好后请将订单传真（555-0199）或以电子邮件（info@orvane.example）发给我们。\n"
           "3. 确认您的订单并收到货款后，我们将在三个工作日内按订单地址发货。"),
        QRect(12, 18, 510, 88), Qt::AlignLeft | Qt::AlignTop);
    notices->setWordWrap(true);
}

void OrderForm::BuildListPage(QWidget* page)
{
    auto* table = new RuledTable(page, {0, 120, 312, 366, 432, 534}, 16, kRowHeight);
    table->move(8, 2);
    const char* headings[] = {QT_TR_NOOP("产                 品"),
                              QT_TR_NOOP("描                    述"), QT_TR_NOOP("版本"),
                              QT_TR_NOOP("数量"), QT_TR_NOOP("金额(圆)")};
    for (int c = 0; c < 5; ++c) {
        QLabel* heading = AddLabel(table, tr(headings[c]), table->Cell(0, c), Qt::AlignCenter);
        heading->setFont(FormFont(u"SimSun", 9, true));
    }
    for (int r = 0; r < 16; ++r) {
        const CatalogEntry& entry = kCatalog[std::size_t(r)];
        const int row = r + 1;
        QLabel* name = AddLabel(table, entry.name.toString(), table->Cell(row, 0));
        name->setObjectName(entry.row.toString());
        AddLabel(table, entry.description.toString(), table->Cell(row, 1));
        AddLabel(table, entry.version.toString(), table->Cell(row, 2), Qt::AlignCenter);

        auto* quantity = new QLineEdit(QStringLiteral("0"), table);
        quantity->setObjectName(QStringLiteral("txt%1").arg(entry.row));
        quantity->setFont(FormFont(u"Times New Roman", 9, true));
        quantity->setAlignment(Qt::AlignCenter);
        const QRect cell = table->Cell(row, 3);
        quantity->setGeometry(cell.x() + (cell.width() - 53) / 2, cell.y() - 1, 53, 19);
        connect(quantity, &QLineEdit::textChanged, this, [this, r] { QuantityChanged(r); });
        quantities_[std::size_t(r)] = quantity;

        QLabel* amount = AddLabel(table, QStringLiteral("0"), table->Cell(row, 4), Qt::AlignCenter);
        amount->setObjectName(QStringLiteral("lbl%1").arg(entry.row));
        amounts_[std::size_t(r)] = amount;
    }

    const int below = table->y() + table->height() + 4;
    AddLabel(page, tr("如需要多套产品，价格优惠及折扣，请与Orvane公司联系。"),
             QRect(8, below, 530, 18));
    AddLabel(page, tr("费               用:"), QRect(8, below + 22, 110, 25));
    AddBlueTotal(page, "lblCharge", QStringLiteral("0"), QRect(120, below + 22, 130, 25));
    AddLabel(page, tr("总               计:"), QRect(280, below + 22, 110, 25));
    lblSum_ = AddBlueTotal(page, "lblSum", QString(), QRect(392, below + 22, 150, 25));
}

void OrderForm::QuantityChanged(int row)
{
    const QString text = quantities_[std::size_t(row)]->text();
    if (row == 0) {
        amounts_[0]->setText(PackageAmountText(text));
    } else if (const std::optional<QString> amount =
                   ItemAmountText(text, kCatalog[std::size_t(row)].price)) {
        amounts_[std::size_t(row)]->setText(*amount);
    }
    UpdateTotal();
}

void OrderForm::UpdateTotal()
{
    QStringList texts;
    for (const QLabel* amount : amounts_) {
        texts << amount->text();
    }
    lblSum_->setText(TotalText(texts));
}

void OrderForm::SwitchPage()
{
    picCustomer_->setVisible(picCustomer_->isHidden());
    picList_->setVisible(picList_->isHidden());
    cmdDirection_->setText(picCustomer_->isHidden() ? tr("上一页(&N)") : tr("下一页(&N)"));
}

void OrderForm::PrintList()
{
    // The price list is printed from its own window, built unseen if needed.
    const QImage image = windows_.List().grab().toImage();
    if (Printer().PrintImage(image) == PrintOutcome::PrinterError) {
        services::Messages().Show(tr("打印机错误，请检查打印机是否正确连接。"), tr("错误!"),
                                  MessageIcon::Warning, MessageButtons::Ok);
    }
}

}  // namespace orv::demo
