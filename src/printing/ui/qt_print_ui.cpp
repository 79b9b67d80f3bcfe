#include "printing/ui/qt_print_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

#include <memory>

#include "printing/easy_print.h"
#include "platform/serve_events.h"
#include "printing/ui/f_anteprima.h"

namespace kvt {

QtPrintUi::Responder& QtPrintUi::TestResponder() {
  static Responder responder;
  return responder;
}

int QtPrintUi::MsgBox(const std::string& text, int style, const std::string& title) {
  // A page drawn on a worker may have something to say: the box shows on
  // the windows' thread, the drawing waiting for the answer.
  if (QThread::currentThread() != qApp->thread()) {
    int answer = msg::kOk;
    QMetaObject::invokeMethod(
        qApp, [&] { answer = MsgBox(text, style, title); }, Qt::BlockingQueuedConnection);
    return answer;
  }
  if (TestResponder()) return TestResponder()(text, style, title);
  QMessageBox box(parent_);
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(text));
  switch (style & 0x70) {
    case msg::kCritical: box.setIcon(QMessageBox::Critical); break;
    case msg::kQuestion: box.setIcon(QMessageBox::Question); break;
    case msg::kExclamation: box.setIcon(QMessageBox::Warning); break;
    case msg::kInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  if ((style & 7) == msg::kYesNo) {
    QPushButton* yes = box.addButton("Sì", QMessageBox::YesRole);
    box.addButton("No", QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == yes ? msg::kYes : msg::kNo;
  }
  box.addButton("OK", QMessageBox::AcceptRole);
  box.exec();
  return msg::kOk;
}

void QtPrintUi::ShowPreview(EasyPrint& doc) {
  F_Anteprima window(*this, parent_);
  window.Init(doc);
  window.ShowFirstPage();
  window.exec();
}

void QtPrintUi::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtPrintUi::RunPrintJob(int pages, const PrintJobWatch& watch, const PrintJobDrawing& drawing) {
  if (pages <= 1 && !watch.stop && !watch.show) {
    PrintUi::RunPrintJob(pages, watch, drawing);  // one page: over at once
    return;
  }
  std::atomic<bool> stop{false};
  std::atomic<int> drawn{0};
  std::unique_ptr<QProgressDialog> progress;
  if (!watch.stop) {
    // Modal: nothing else may print, close the document or change the
    // printer while the pages are drawn.
    progress = std::make_unique<QProgressDialog>(parent_);
    progress->setObjectName("StampaInCorso");
    progress->setWindowTitle("Stampa in corso:");
    progress->setCancelButtonText("Annulla:");
    progress->setRange(0, pages);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setLabelText(QString("Pagina 0 di %1").arg(pages));
    QObject::connect(progress.get(), &QProgressDialog::canceled, [&stop] { stop = true; });
    progress->show();
  }
  // The window's own stop reaches the drawing at once.
  const std::atomic<bool>& stopAsked = watch.stop ? *watch.stop : stop;
  RunServingEvents([&] { drawing(stopAsked, drawn); }, 100, [&] {
    const int n = drawn.load();
    if (watch.show) watch.show(n, pages);
    // Once cancelled it stays closed: a value set would show it again.
    if (progress && !progress->wasCanceled()) {
      progress->setValue(n);
      progress->setLabelText(QString("Pagina %1 di %2").arg(n).arg(pages));
    }
  });
}

}  // namespace kvt
