// SPDX-License-Identifier: MIT
#include "Announcer.h"

#include "AccessibleFactory.h"

#include <QStringList>

#include <algorithm>

namespace accessibility {

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleFactory();
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One pixel in the form's corner that paints nothing, so the window looks as before.
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::Say(const QObject* source, const QString& text)
{
    const auto same = std::find_if(pending_.begin(), pending_.end(),
                                   [source](const auto& entry) { return entry.first == source; });
    if (same != pending_.end()) {
        same->second = text;
        return;
    }
    pending_.emplace_back(source, text);
    if (pending_.size() == 1) {
        // After the handler: a summary changes both labels, and one announcement is spoken
        // whole where two would interrupt each other.
        QMetaObject::invokeMethod(this, &Announcer::announce, Qt::QueuedConnection);
    }
}

void Announcer::announce()
{
    QStringList texts;
    for (const auto& entry : pending_) {
        if (!entry.second.isEmpty()) {
            // Orca drops a lone CR without a pause: "67 %Оценка". A line feed it reads as one.
            QString text = entry.second;
            texts.append(
                text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n'));
        }
    }
    pending_.clear();
    if (texts.isEmpty()) {
        return;
    }
    setAccessibleName(texts.join(u'\n'));
    // Appearing is what screen readers speak a notification on, so it appears anew each time.
    hide();
    show();
}

} // namespace accessibility
