#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace orv {

class LedWidget;

// What assistive technology sees of an LED row: a progress bar in bar mode
// ("7 of 10"), an indicator in binary mode, named by the widget's accessible
// name or else its first caption, with its value, minimum and maximum.
// Its value can be set while the row takes pointer input (MouseControl).
class LedAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit LedAccessible(LedWidget* widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    LedWidget* led() const;
};

// Registers LedAccessible for LedWidget; once per process.
void InstallLedAccessibility();

}  // namespace orv
