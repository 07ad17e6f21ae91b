#include "faces/widgets/led_accessible.h"

#include "faces/widgets/led_widget.h"

#include <cstdint>
#include <limits>

namespace orv {
namespace {

bool IsBinary(const LedWidget& led) { return led.valueMode() == LedWidget::Binary; }

QAccessibleInterface* CreateLedAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(LedWidget::staticMetaObject.className()) && object &&
        object->isWidgetType()) {
        return new LedAccessible(static_cast<LedWidget*>(object));
    }
    return nullptr;
}

}  // namespace

LedAccessible::LedAccessible(LedWidget* widget)
    : QAccessibleWidget(widget, QAccessible::ProgressBar)
{}

LedWidget* LedAccessible::led() const { return static_cast<LedWidget*>(widget()); }

QAccessible::Role LedAccessible::role() const
{
    return IsBinary(*led()) ? QAccessible::Indicator : QAccessible::ProgressBar;
}

QString LedAccessible::text(QAccessible::Text t) const
{
    const LedWidget& w = *led();
    switch (t) {
    case QAccessible::Name:
        if (!w.accessibleName().isEmpty()) {
            return w.accessibleName();
        }
        if (w.captionNum() > 0) {
            const QString first = w.captionTextAt(0);
            if (!first.isEmpty()) {
                return first;
            }
        }
        return QAccessibleWidget::text(t);
    case QAccessible::Value:
        if (IsBinary(w)) {
            return QString::number(w.value());
        }
        return LedWidget::tr("%1 of %2").arg(w.value()).arg(w.ledNum());
    default: return QAccessibleWidget::text(t);
    }
}

void* LedAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QVariant LedAccessible::currentValue() const { return led()->value(); }

void LedAccessible::setCurrentValue(const QVariant& value)
{
    if (led()->mouseControl()) {
        led()->setValue(value.toInt());
    }
}

// Bar: 0 to LedNum lit cells. Binary: the bits the LEDs show, or any Long
// once they show all 32.
QVariant LedAccessible::maximumValue() const
{
    const int n = led()->ledNum();
    if (!IsBinary(*led())) {
        return n;
    }
    return n >= 31 ? std::numeric_limits<std::int32_t>::max() : int((std::int64_t(1) << n) - 1);
}

QVariant LedAccessible::minimumValue() const
{
    if (IsBinary(*led()) && led()->ledNum() >= 32) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return 0;
}

QVariant LedAccessible::minimumStepSize() const { return 1; }

void InstallLedAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&CreateLedAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace orv
