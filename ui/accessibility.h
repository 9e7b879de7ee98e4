#pragma once

#include <QAccessibleInterface>
#include <QString>

class QObject;

namespace ui {

/// The accessibility interface of a CaptionFrame, for QAccessible::installFactory: the frame
/// with its caption as name and its controls as children, but not the rectangle borders,
/// which carry nothing a person needs. Other objects: none.
QAccessibleInterface* frameAccessibility(const QString& className, QObject* object);

}  // namespace ui
