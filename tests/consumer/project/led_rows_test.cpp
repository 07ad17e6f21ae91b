// LED rows in a small Qt program, built against the installed package only.
#include <orvled/LedWidget>

#include "ui_led_rows.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDialog>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

class LedRowsTest : public QObject {
    Q_OBJECT

private slots:
    void formFromDesigner();
    void sliderDrivesTheRow();
    void valueChangedForCodeAndClicks();
    void everyPropertyReadsAndWrites();
    void escapeClosesTheDialog();
    void sizeHintGrowsWithLedNum();
    void accessibleValue();
    void styleSheetSetsTheOnColour();
};

void LedRowsTest::formFromDesigner()
{
    QWidget form;
    Ui::LedRows ui;
    ui.setupUi(&form);
    QCOMPARE(ui.level->ledNum(), 16);
    QCOMPARE(ui.level->value(), 4);
    QCOMPARE(ui.level->styleOnColor(), QColor(0, 200, 0));
    QCOMPARE(ui.bits->valueMode(), orv::LedWidget::Binary);
    QCOMPARE(ui.bits->value(), 165);
    QCOMPARE(ui.bits->styleOffColor(), QColor(60, 0, 0));
}

void LedRowsTest::sliderDrivesTheRow()
{
    QWidget form;
    Ui::LedRows ui;
    ui.setupUi(&form);
    connect(ui.slider, &QSlider::valueChanged, ui.level, &orv::LedWidget::setValue);
    QSignalSpy spy(ui.level, &orv::LedWidget::valueChanged);
    ui.slider->setValue(9);
    QCOMPARE(ui.level->value(), 9);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 9);
}

void LedRowsTest::valueChangedForCodeAndClicks()
{
    orv::LedWidget led;
    led.show();
    QVERIFY(QTest::qWaitForWindowExposed(&led));
    QSignalSpy spy(&led, &orv::LedWidget::valueChanged);
    led.setValue(2);
    QVERIFY(led.setProperty("value", 3));
    // A click on the sixth LED of a bar lights six.
    const int pitch = led.ledWidth() + led.ledSeparation();
    const int frame = led.outLineWidth() + led.borderWidth() + led.inLineWidth();
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(led.posX() + frame + 5 * pitch + 10, 14));
    QCOMPARE(led.value(), 6);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(2).at(0).toInt(), 6);
}

void LedRowsTest::everyPropertyReadsAndWrites()
{
    orv::LedWidget led;
    const QMetaObject* meta = led.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = led.property(property.name());
        QVERIFY2(value.isValid(), property.name());
        if (property.isWritable()) {
            QVERIFY2(led.setProperty(property.name(), value), property.name());
        }
    }
}

void LedRowsTest::escapeClosesTheDialog()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* led = new orv::LedWidget;
    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(led);
    layout->addWidget(ok);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    led->setFocus();
    QCOMPARE(led->focusPolicy(), Qt::StrongFocus);
    QSignalSpy keys(led, &orv::LedWidget::keyDown);
    QTest::keyClick(led, Qt::Key_Escape);
    QCOMPARE(keys.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialog.show();
    led->setFocus();
    QTest::keyClick(led, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void LedRowsTest::sizeHintGrowsWithLedNum()
{
    orv::LedWidget led;
    const QSize ten = led.sizeHint();
    led.setLedNum(16);
    const int pitch = led.ledWidth() + led.ledSeparation();
    QCOMPARE(led.sizeHint(), QSize(ten.width() + 6 * pitch, ten.height()));
}

void LedRowsTest::accessibleValue()
{
    orv::LedWidget led;
    led.setValue(7);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&led);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::ProgressBar);
    QCOMPARE(a->valueInterface()->currentValue().toInt(), 7);
    QCOMPARE(a->valueInterface()->maximumValue().toInt(), 10);
    QCOMPARE(a->text(QAccessible::Value), QString("7 of 10"));
}

void LedRowsTest::styleSheetSetsTheOnColour()
{
    QWidget window;
    window.setStyleSheet("orv--LedWidget { qproperty-styleOnColor: #0000ff; }");
    auto* layout = new QVBoxLayout(&window);
    auto* led = new orv::LedWidget;
    layout->addWidget(led);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(led->styleOnColor(), QColor(0, 0, 255));
}

QTEST_MAIN(LedRowsTest)
#include "led_rows_test.moc"
