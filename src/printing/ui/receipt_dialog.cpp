#include "printing/ui/receipt_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "core/program_state.h"
#include "platform/units.h"

namespace kvt {

void ReceiptDialog::done(int result) {
  if (!jobState_.system.PrintJobName.empty()) return;  // refused while printing
  QDialog::done(result);
}

void ReceiptDialog::closeEvent(QCloseEvent* event) {
  if (!jobState_.system.PrintJobName.empty()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ReceiptDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void RunReceiptWindow(ProgramState& state, QDialog& window, bool printsAtOnce, const std::function<void()>& print) {
  if (printsAtOnce) {
    window.show();
    print();
    window.reject();
    state.shell.MsgTitle.clear();
    return;
  }
  window.exec();
}

namespace receipt_ui {

void SetText(QWidget* w, std::int32_t colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ColorFromLong(colour));
  p.setColor(QPalette::Text, ColorFromLong(colour));
  w->setPalette(p);
}

void SetBack(QWidget* w, std::int32_t colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ColorFromLong(colour));
  p.setColor(QPalette::Base, ColorFromLong(colour));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QWidget* WhiteArea(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  w->setGeometry(TwipsRect(left, top, width, height));
  SetBack(w, 0xFFFFFF);
  return w;
}

QLabel* TextLabel(QWidget* parent, const QString& name, int left, int top, const QFont& font, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFont(font);
  l->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
  l->adjustSize();
  return l;
}

void SetLabel(QLabel* l, const std::string& text) {
  l->setText(QString::fromStdString(text));
  l->adjustSize();
}

}  // namespace receipt_ui

}  // namespace kvt
