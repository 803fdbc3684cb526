#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace quillorn::testing {

// Acts on the next modal dialog as soon as it is open: polls the event loop
// that the dialog's exec() runs until a modal widget shows, then hands it to
// act, which must close it.
inline void WhenModalOpens(std::function<void(QWidget* dialog)> act) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(0);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(dialog);
  });
  poll->start();
}

}  // namespace quillorn::testing
