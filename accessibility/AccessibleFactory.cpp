// SPDX-License-Identifier: MIT
#include "AccessibleFactory.h"

#include "LabelAccessible.h"
#include "controls/TLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace accessibility {
namespace {

// Qt calls this with the class name of each object whose accessible interface is wanted; the names
// carry their namespace, and a null result leaves the object to Qt's own interfaces.
QAccessibleInterface* makeAccessible(const QString& className, QObject* object)
{
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("controls::TLabel")) {
        return new LabelAccessible(static_cast<controls::TLabel*>(widget));
    }
    if (className == QLatin1String("controls::TImage")) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    // Only a form that is a top-level window gets the window role.
    if (className == QLatin1String("controls::TForm") && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("accessibility::Announcer")) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    // A function-local static is initialised once, so a second call installs no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace accessibility
