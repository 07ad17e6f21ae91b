#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QDesignerTaskMenuExtension>
#include <QExtensionFactory>
#include <QObject>

class QAction;

namespace orv {

class LedWidget;

namespace designer {

// The LED control in Designer's widget box, group "Orvane LED". A control
// dropped on a form is a new control; its task menu opens the property sheet.
class LedWidgetInterface final : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit LedWidgetInterface(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    bool initialized_ = false;
};

// "编辑 LED 属性…" on an LED control's context menu, also what a double-click
// on the control does: the property sheet on the selected LED controls.
class LedTaskMenu final : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    LedTaskMenu(LedWidget* led, QObject* parent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

private:
    void Edit();

    LedWidget* led_;
    QAction* edit_;
};

class LedTaskMenuFactory final : public QExtensionFactory {
    Q_OBJECT

public:
    explicit LedTaskMenuFactory(QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

// The plugin: the collection of the library's widgets (the LED control).
class OrvaneLedWidgets final : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit OrvaneLedWidgets(QObject* parent = nullptr);

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface*> widgets_;
};

// The toolbox icon: a bevelled row of three lamps, two lit.
QIcon ToolboxIcon();

}  // namespace designer
}  // namespace orv
