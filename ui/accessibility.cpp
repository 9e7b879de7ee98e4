/*
 * Gives assistive tools a view of a CaptionFrame whose children exclude the ShapeRect borders. Qt
 * calls the factory function with a class name and an object, and a match gets the adapter. Its
 * count, lookup and index methods work from one filtered list, so their indices agree.
 */
#include "ui/accessibility.h"

#include <QAccessibleWidget>

#include "ui/caption_frame.h"
#include "ui/shape_rect.h"

namespace ui {

namespace {

class FrameAccessibility : public QAccessibleWidget {
  public:
    explicit FrameAccessibility(QWidget* frame) : QAccessibleWidget(frame) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }

  private:
    /// The frame's controls as the toolkit lists them, the rectangles left out.
    QList<QWidget*> shownChildren() const {
        // Built anew on each call, so it follows added and removed controls. Hidden widgets stay
        // in, as visibility is not tested.
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !qobject_cast<ShapeRect*>(child))
                shown << child;
        }
        return shown;
    }
};

}  // namespace

QAccessibleInterface* frameAccessibility(const QString& className, QObject* object) {
    // Qt asks again with each base class name, so a subclass of CaptionFrame matches when that
    // name comes up. Qt's accessibility cache takes over the new interface.
    if (className == QLatin1String(CaptionFrame::staticMetaObject.className()) &&
        qobject_cast<CaptionFrame*>(object))
        return new FrameAccessibility(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace ui
