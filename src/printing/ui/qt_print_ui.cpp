#include "printing/ui/qt_print_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "printing/easy_print.h"
#include "printing/ui/f_anteprima.h"

namespace kvt {

QtPrintUi::Responder& QtPrintUi::TestResponder() {
  static Responder responder;
  return responder;
}

int QtPrintUi::MsgBox(const std::string& text, int style, const std::string& title) {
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

}  // namespace kvt
