// Desktop notifications through the freedesktop notification service on the session bus.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Sends notifications and returns at once; they take no focus and open no window of ours.
// Without a session bus or a notification service nothing happens and nothing is reported.
//
// Besides notifications of their own (Send), one notification may stand (Stand): shown once,
// then replaced in place whenever its text changes, and withdrawn when it no longer holds.
class TNotifier : public QObject {
  Q_OBJECT

public:
  explicit TNotifier(QObject *parent = nullptr);

  // Tests answer for the service here. Notify takes the id to replace (0: none) and, at once or
  // later, hands `shown` the id the service gave; Close withdraws one. Unset, the session bus's
  // service is asked.
  using TShown = std::function<void(quint32 id)>;
  std::function<void(quint32 replaces, const QString &summary, const QString &body, TShown shown)>
      Notify;
  std::function<void(quint32 id)> Close;

  void Send(const QString &summary, const QString &body);
  // Shows the standing notification, or replaces it when its text changed.
  void Stand(const QString &summary, const QString &body);
  // Withdraws the standing notification, if one is shown.
  void Withdraw();

private:
  struct TText {
    QString Summary, Body;
    friend bool operator==(const TText &, const TText &) = default;
  };
  // One call to the service at a time for the standing notification: the id it answers with
  // is what the next replacement or the withdrawal names.
  void Call(quint32 replaces, const TText &text, TShown shown);
  void Shown(quint32 id);
  void CloseOnBus(quint32 id);

  quint32 FId = 0;                // of the standing notification on show
  std::optional<TText> FStanding; // what it says, or should say once the service answers
  bool FWaiting = false;          // for the service's answer to the last Notify
  bool FDirty = false;            // the text changed or was withdrawn while waiting
  TText FSent;                    // the text of the standing one's last Notify
};
