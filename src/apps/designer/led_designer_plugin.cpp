#include "apps/designer/led_designer_plugin.h"

#include "faces/widgets/led_widget.h"
#include "apps/designer/designer_texts.h"
#include "apps/designer/led_sheet_edit.h"

#include <QAction>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QExtensionManager>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace orv::designer {
namespace {

QPixmap ToolboxPixmap(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The frame: a sunken bevel round a dark panel, as wide as the icon.
    const int height = side / 2 + (side / 2) % 2;
    const QRect frame(0, (side - height) / 2, side, height);
    p.fillRect(frame, QColor(128, 128, 128));
    p.fillRect(frame.adjusted(1, 1, 0, 0), QColor(255, 255, 255));
    p.fillRect(frame.adjusted(1, 1, -1, -1), QColor(32, 32, 32));
    // Three lamps, the first two lit.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF inner = QRectF(frame.adjusted(1, 1, -1, -1));
    const double cell = inner.width() / 3.0;
    const double diameter = std::min(cell, inner.height()) * 0.8;
    for (int i = 0; i < 3; ++i) {
        const QPointF centre(inner.left() + cell * (i + 0.5), inner.center().y());
        p.setBrush(i < 2 ? QColor(255, 40, 40) : QColor(96, 16, 16));
        p.drawEllipse(centre, diameter / 2, diameter / 2);
    }
    return pixmap;
}

}  // namespace

QIcon ToolboxIcon()
{
    QIcon icon;
    for (int side : {16, 22, 32, 48}) {
        icon.addPixmap(ToolboxPixmap(side));
    }
    return icon;
}

// LedWidgetInterface ------------------------------------------------------------

LedWidgetInterface::LedWidgetInterface(QObject* parent) : QObject(parent) {}

QString LedWidgetInterface::name() const { return QStringLiteral("orv::LedWidget"); }

QString LedWidgetInterface::group() const { return QStringLiteral("Orvane LED"); }

QString LedWidgetInterface::toolTip() const { return ToolTipText(); }

QString LedWidgetInterface::whatsThis() const { return WhatsThisText(); }

QString LedWidgetInterface::includeFile() const
{
    // In angle brackets: uic writes #include <orvled/LedWidget>.
    return QStringLiteral("<orvled/LedWidget>");
}

QIcon LedWidgetInterface::icon() const { return ToolboxIcon(); }

bool LedWidgetInterface::isContainer() const { return false; }

QWidget* LedWidgetInterface::createWidget(QWidget* parent)
{
    auto* led = new LedWidget(parent);
    led->InitNew();
    return led;
}

bool LedWidgetInterface::isInitialized() const { return initialized_; }

void LedWidgetInterface::initialize(QDesignerFormEditorInterface* core)
{
    if (initialized_) {
        return;
    }
    initialized_ = true;
    if (core && core->extensionManager()) {
        QExtensionManager* manager = core->extensionManager();
        manager->registerExtensions(new LedTaskMenuFactory(manager),
                                    Q_TYPEID(QDesignerTaskMenuExtension));
    }
}

QString LedWidgetInterface::domXml() const
{
    // A new control at the size that shows its LEDs. The configuration is
    // edited as multi-line text and never offered for translation. Declaring
    // it notr only hides the translatable box: Designer keeps
    // a string's flag from the form the control was made from, so the new
    // control's form holds its configuration as a notr string, and every
    // form saved from it keeps it so.
    LedWidget probe;
    probe.InitNew();
    const QSize size = probe.sizeHint();
    return QStringLiteral("<ui language=\"c++\" displayname=\"LED\">\n"
                          " <widget class=\"orv::LedWidget\" name=\"led\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%1</width><height>%2</height></rect>\n"
                          "  </property>\n"
                          "  <property name=\"configuration\">\n"
                          "   <string notr=\"true\">%3</string>\n"
                          "  </property>\n"
                          " </widget>\n"
                          " <customwidgets>\n"
                          "  <customwidget>\n"
                          "   <class>orv::LedWidget</class>\n"
                          "   <propertyspecifications>\n"
                          "    <stringpropertyspecification name=\"configuration\" notr=\"true\" "
                          "type=\"multiline\"/>\n"
                          "   </propertyspecifications>\n"
                          "  </customwidget>\n"
                          " </customwidgets>\n"
                          "</ui>\n")
        .arg(size.width())
        .arg(size.height())
        .arg(probe.configuration().toHtmlEscaped());
}

// LedTaskMenu --------------------------------------------------------------------

LedTaskMenu::LedTaskMenu(LedWidget* led, QObject* parent)
    : QObject(parent), led_(led), edit_(new QAction(EditActionText(), this))
{
    connect(edit_, &QAction::triggered, this, &LedTaskMenu::Edit);
}

QAction* LedTaskMenu::preferredEditAction() const { return edit_; }

QList<QAction*> LedTaskMenu::taskActions() const { return {edit_}; }

void LedTaskMenu::Edit()
{
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(led_);
    if (!form || !form->cursor()) {
        return;
    }
    // The control the menu belongs to comes first: the sheet shows its values.
    std::vector<LedWidget*> leds = SelectedLeds(*form->cursor());
    std::erase(leds, led_);
    leds.insert(leds.begin(), led_);
    QWidget* parent = form->core() && form->core()->topLevel() ? form->core()->topLevel() : form;
    EditWithSheet(leds, *form->cursor(), parent);
}

// LedTaskMenuFactory -------------------------------------------------------------

LedTaskMenuFactory::LedTaskMenuFactory(QExtensionManager* parent) : QExtensionFactory(parent) {}

QObject* LedTaskMenuFactory::createExtension(QObject* object, const QString& iid,
                                             QObject* parent) const
{
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension)) {
        return nullptr;
    }
    if (auto* led = qobject_cast<LedWidget*>(object)) {
        return new LedTaskMenu(led, parent);
    }
    return nullptr;
}

// OrvaneLedWidgets ---------------------------------------------------------------

OrvaneLedWidgets::OrvaneLedWidgets(QObject* parent) : QObject(parent)
{
    widgets_.append(new LedWidgetInterface(this));
}

QList<QDesignerCustomWidgetInterface*> OrvaneLedWidgets::customWidgets() const { return widgets_; }

}  // namespace orv::designer
