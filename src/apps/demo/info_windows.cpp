#include "apps/demo/info_windows.h"

#include "apps/demo/catalog.h"
#include "apps/demo/form_widgets.h"
#include "platform/about_texts.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace orv::demo {
namespace {

void MakeFixedDialog(QWidget& window, const char* name, const QString& caption, QSize size)
{
    window.setObjectName(QLatin1String(name));
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(caption);
    window.setWindowIcon(ProgramIcon());
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(size);
}

// The family's name stays; the words after it are the reader's language.
QString FamilyTitle()
{
    return QCoreApplication::translate("orv::demo::LibraryWindow", "%1 工业控件包").arg(kFamily);
}

QLabel* AddText(QWidget* parent, const QString& text, QRect where,
                Qt::Alignment align = Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(where);
    label->setAlignment(align);
    return label;
}

// A product's icon: a bezelled tile in the product's colour with its initial.
QPixmap ProductIcon(int row, QStringView name)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor face = QColor::fromHsv((row * 360 / 16 + 200) % 360, 200, 220);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawEllipse(QRectF(6, 6, 20, 20));
    painter.setPen(Qt::white);
    QFont font = FormFont(u"Arial", 9, true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, name.left(1).toString());
    return pixmap;
}

const char kIntroduction[] = QT_TRANSLATE_NOOP(
    "orv::demo::LibraryWindow",
    "Kestrin 工业控件包\n"
    "\n"
    "Kestrin 是 Orvane Instruments 为测控、工控与仪器面板软件开发的一套界面控件，"
    "共十五个控件，覆盖指示灯、数码显示、仪表、曲线、开关、旋钮和流程图元等常见的面板元素。"
    "所有控件都可在窗体设计器中用属性页直接配置，运行时只需设置一个数值即可刷新显示。\n"
    "\n"
    "LED 控件\n"
    "LED 控件在一个带立体边框的区域内画出一行或一列 LED 单元，按整数 Value 点亮："
    "棒图方式点亮前 Value 个单元，二进制方式按位显示。每个单元的外观取自样式表："
    "椭圆、矩形或圆角矩形的亮色与暗色，或一对亮、暗图片；内置十四种预设样式"
    "（指示灯、光柱段和开关）。控件上可以任意放置多行文字标题，背景可以是颜色或图片。"
    "用户可以用鼠标直接设置数值，控件用 Change 事件通知程序。\n"
    "\n"
    "配置库\n"
    "做好的外观可以整套保存在配置库中，再应用到其他控件，或导出、导入为单独的文件。\n"
    "\n"
    "演示程序\n"
    "本演示程序的主窗口放置了十七个不同配置的 LED 控件：六个随机跳动的音量棒、"
    "电池与进度指示、三行二进制显示、指示灯与光柱面板，以及一排可以用鼠标拨动的开关。"
    "点击二进制行或开关，可以看到数值如何随鼠标改变。\n"
    "\n"
    "订购\n"
    "通过主窗口的“订单”菜单可以填写订单、查看价格表。购买多套产品可享受优惠，"
    "详情请与 Orvane 销售部联系。\n"
    "\n"
    "技术支持\n"
    "注册用户可通过电子邮件获得免费技术支持和一年内的免费升级。\n");

}  // namespace

ListWindow::ListWindow() : QWidget(nullptr)
{
    MakeFixedDialog(*this, "List", tr("%1 价格表").arg(FamilyTitle()), QSize(497, 460));
    UseMenuBackColor(*this);

    auto* logo = new QLabel(this);
    logo->setPixmap(ProgramIcon().pixmap(32, 32));
    logo->setGeometry(8, 6, 32, 32);
    QLabel* maker = AddText(this, about::kCompany.toString(), QRect(46, 4, 300, 18));
    maker->setFont(FormFont(u"Times New Roman", 11, true));
    QLabel* title = AddText(this, tr("%1 价格表").arg(FamilyTitle()), QRect(46, 22, 440, 26));
    title->setFont(FormFont(u"SimSun", 14, true));

    auto* table = new RuledTable(this, {0, 120, 316, 370, 480}, 16, 21);
    table->move(8, 54);
    const char* headings[] = {QT_TR_NOOP("产       品"), QT_TR_NOOP("描         述"),
                              QT_TR_NOOP("版本"), QT_TR_NOOP("金额(圆)")};
    for (int c = 0; c < 4; ++c) {
        QLabel* heading = AddText(table, tr(headings[c]), table->Cell(0, c), Qt::AlignCenter);
        heading->setFont(FormFont(u"SimSun", 9, true));
    }
    for (std::size_t r = 0; r < kPriceListOrder.size(); ++r) {
        const CatalogEntry& entry = kCatalog[std::size_t(kPriceListOrder[r])];
        const int row = int(r) + 1;
        AddText(table, entry.name.toString(), table->Cell(row, 0))
            ->setObjectName(entry.row.toString());
        AddText(table, entry.description.toString(), table->Cell(row, 1));
        AddText(table, entry.version.toString(), table->Cell(row, 2), Qt::AlignCenter);
        AddText(table, QString::number(entry.price), table->Cell(row, 3), Qt::AlignCenter);
    }
    AddText(this, tr("购买多套产品可享受批量优惠及折扣，详情请致电 Orvane 销售部：555-0142。"),
            QRect(8, table->y() + table->height() + 6, 480, 18));
}

LibraryWindow::LibraryWindow() : QWidget(nullptr)
{
    MakeFixedDialog(*this, "Library", FamilyTitle(), QSize(557, 514));
    setStyleSheet(QStringLiteral("QLabel { color: black; }"));

    QLabel* heading = AddText(this, FamilyTitle(), QRect(8, 2, 540, 28), Qt::AlignCenter);
    heading->setFont(FormFont(u"SimSun", 16, true));

    for (std::size_t i = 0; i < kCatalog.size(); ++i) {
        auto* icon = new QLabel(this);
        icon->setPixmap(ProductIcon(int(i), kCatalog[i].name));
        icon->setToolTip(kCatalog[i].name.toString());
        icon->setGeometry(int(6 + i * 34), 32, 32, 32);
    }

    const QStringList lines{
        tr("Orvane LED 演示程序　版本 3.0"),
        QStringLiteral("%1　%2").arg(about::kCompany, about::Text(about::kAddress)),
        about::Text(about::kTelephone),
        QStringLiteral("%1　%2").arg(about::Text(about::kEmail), about::Text(about::kSupportEmail)),
        tr("版权所有 © Orvane Instruments，保留所有权利。"),
    };
    int y = 70;
    for (const QString& line : lines) {
        AddText(this, line, QRect(10, y, 540, 16));
        y += 16;
    }
    auto* label8 = new LinkText(tr("网站：%1").arg(kEnglishPage), this);
    label8->setObjectName(QStringLiteral("Label8"));
    label8->setFont(FormFont(u"Times New Roman", 9));
    label8->setToolTip(kEnglishPage.toString());
    label8->setAttribute(Qt::WA_TranslucentBackground);
    label8->setGeometry(10, y + 2, 540, 18);
    connect(label8, &LinkText::Activated, this, &LibraryWindow::OpenWebSite);

    text1_ = new QPlainTextEdit(tr(kIntroduction), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
    PlaceTwips(text1_, 0, 2610, 8355, 5085);
}

void LibraryWindow::OpenWebSite()
{
    const QUrl page(kEnglishPage.toString());
    if (!services::Launcher().Open(page)) {
        services::Messages().Show(tr("无法启动浏览器打开 %1").arg(page.toString()), windowTitle(),
                                  MessageIcon::Warning, MessageButtons::Ok);
    }
}

}  // namespace orv::demo
