#include "pages/link_label.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace orv {
namespace {

// A link for assistive tools: named by its text, pressed by the press action.
class LinkLabelAccessible final : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* link = static_cast<const LinkLabel*>(widget());
        if (kind == QAccessible::Name && link->accessibleName().isEmpty()) {
            return link->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            static_cast<LinkLabel*>(widget())->Activate();
        }
    }
};

QAccessibleInterface* LinkLabelFactory(const QString& /*className*/, QObject* object)
{
    // Only the exact class: a subclass may want an interface of its own.
    if (object && object->metaObject() == &LinkLabel::staticMetaObject) {
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    }
    return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(LinkLabelFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        // Releasing elsewhere cancels the click, as on a button.
        if (rect().contains(event->position().toPoint())) {
            emit Activated();
        }
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace orv
