// Desktop notifications through the freedesktop notification service on the session bus.
#pragma once

#include <QString>

// Sends one notification and returns at once; it takes no focus and opens no window of ours.
// Without a session bus or a notification service nothing happens and nothing is reported.
void SendDesktopNotification(const QString &summary, const QString &body);
