// SPDX-License-Identifier: MIT
#include "AccessibleFactory.h"

#include "LabelAccessible.h"
#include "controls/TLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {
namespace {

QAccessibleInterface* makeAccessible(const QString& className, QObject* object)
{
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("platform::TLabel")) {
        return new LabelAccessible(static_cast<TLabel*>(widget));
    }
    if (className == QLatin1String("platform::TImage")) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (className == QLatin1String("platform::TForm") && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("platform::Announcer")) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace platform
