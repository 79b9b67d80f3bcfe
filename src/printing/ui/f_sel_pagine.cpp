#include "printing/ui/f_sel_pagine.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <atomic>
#include <vector>

#include "core/numeric.h"
#include "printing/easy_print.h"
#include "printing/print_surface.h"
#include "printing/ui/per_anteprima.h"
#include "platform/focus_keys.h"

namespace kvt {

F_SelPagine::F_SelPagine(PrintUi& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setWindowTitle("Seleziona pagine da stampare:");
  setObjectName("F_SelPagine");
  auto* main = new QVBoxLayout(this);

  auto* printerRow = new QHBoxLayout;
  Label1_[0] = new QLabel("Stampante  :", this);
  Combo1_ = new QComboBox(this);
  Combo1_->setObjectName("Combo1");
  Combo1_->setEnabled(false);  // only shows where the pages go
  printerRow->addWidget(Label1_[0]);
  printerRow->addWidget(Combo1_, 1);
  main->addLayout(printerRow);

  Frame1_ = new QFrame(this);
  Frame1_->setObjectName("Frame1");
  Frame1_->setFrameShape(QFrame::StyledPanel);
  auto* f1 = new QGridLayout(Frame1_);
  Label1_[1] = new QLabel("Selezione pagine", Frame1_);
  Option1_[0] = new QRadioButton("Usa un intervallo", Frame1_);
  Option1_[1] = new QRadioButton("Seleziona numeri", Frame1_);
  Option1_[0]->setChecked(true);
  f1->addWidget(Label1_[1], 0, 0);
  f1->addWidget(Option1_[0], 1, 0);
  f1->addWidget(Option1_[1], 2, 0);

  for (int i = 0; i < 2; ++i) {
    Frame2_[i] = new QFrame(Frame1_);
    Frame2_[i]->setFrameShape(QFrame::StyledPanel);
    Frame2_[i]->setObjectName(QString("Frame2_%1").arg(i));
  }
  auto* range = new QGridLayout(Frame2_[0]);
  Label1_[2] = new QLabel("Da pagina :", Frame2_[0]);
  Label1_[3] = new QLabel("A pagina :", Frame2_[0]);
  Text1_[0] = new QLineEdit(Frame2_[0]);
  Text1_[1] = new QLineEdit(Frame2_[0]);
  range->addWidget(Label1_[2], 0, 0);
  range->addWidget(Text1_[0], 0, 1);
  range->addWidget(Label1_[3], 1, 0);
  range->addWidget(Text1_[1], 1, 1);
  for (int i = 0; i < 2; ++i) {
    Text1_[i]->setObjectName(QString("Text1_%1").arg(i));
    Text1_[i]->installEventFilter(this);
    MarkWholeNumberBox(Text1_[i]);
  }
  auto* list = new QVBoxLayout(Frame2_[1]);
  Label1_[4] = new QLabel(Frame2_[1]);
  Label1_[4]->hide();
  Label1_[5] = new QLabel("Numeri pagina", Frame2_[1]);
  List1_ = new QListWidget(Frame2_[1]);
  List1_->setObjectName("List1");
  List1_->setSelectionMode(QAbstractItemView::MultiSelection);
  LabNumSel_ = new QLabel("-", Frame2_[1]);
  LabNumSel_->setObjectName("LabNumSel");
  list->addWidget(Label1_[5]);
  list->addWidget(List1_);
  list->addWidget(LabNumSel_);
  // The two mode frames lie on the same spot.
  f1->addWidget(Frame2_[0], 0, 1, 3, 1);
  f1->addWidget(Frame2_[1], 0, 1, 3, 1);
  main->addWidget(Frame1_);

  auto* buttons = new QHBoxLayout;
  Command1_[0] = new QPushButton("CONFERMA", this);
  Command1_[1] = new QPushButton("CHIUDI", this);
  Command1_[0]->setObjectName("Conferma");
  Command1_[1]->setObjectName("Chiudi");
  Command1_[0]->setAutoDefault(false);
  Command1_[1]->setAutoDefault(false);
  buttons->addWidget(Command1_[0]);
  buttons->addWidget(Command1_[1]);
  main->addLayout(buttons);

  connect(Option1_[0], &QRadioButton::toggled, this, &F_SelPagine::VisualizzaFrameSelez);
  connect(List1_, &QListWidget::itemSelectionChanged, this, [this] {
    LabNumSel_->setText("Pagine selezionate " + QString::number(List1_->selectedItems().size()));
  });
  connect(Command1_[0], &QPushButton::clicked, this, &F_SelPagine::Conferma);
  connect(Command1_[1], &QPushButton::clicked, this, &QDialog::close);
  VisualizzaFrameSelez();
}

void F_SelPagine::VisualizzaFrameSelez() {
  const bool range = Option1_[0]->isChecked();
  Frame2_[0]->setVisible(range);
  Frame2_[1]->setVisible(!range);
}

void F_SelPagine::Init(EasyPrint& cEasy, int nOffX, int nOffY) {
  doc_ = &cEasy;
  LoadLstPagine();
  LoadComboPrinters(*doc_, Combo1_);
  Combo1_->setEnabled(false);
  nOffX_ = nOffX;
  nOffY_ = nOffY;
}

void F_SelPagine::LoadLstPagine() {
  List1_->clear();
  const int total = doc_->PagineTotAnteprima();
  for (int n = 1; n <= total; ++n) List1_->addItem("Pagina " + QString::number(n).rightJustified(7, ' '));
  Text1_[0]->setText("1");
  Text1_[1]->setText(QString::number(total));
  LabNumSel_->setText("Pagine selezionate " + QString::number(List1_->selectedItems().size()));
}

bool F_SelPagine::eventFilter(QObject* obj, QEvent* e) {
  if ((obj == Text1_[0] || obj == Text1_[1]) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
    const QString t = k->text();
    return !(t.size() == 1 && t[0].unicode() >= '0' && t[0].unicode() <= '9');
  }
  return QDialog::eventFilter(obj, e);
}

void F_SelPagine::Warn(const std::string& text) { ui_.MsgBox(text, msg::kExclamation, windowTitle().toStdString()); }

bool F_SelPagine::VerificaCoerenza() {
  const int total = doc_->PagineTotAnteprima();
  const std::string t = std::to_string(total);
  if (Option1_[0]->isChecked()) {
    const double first = Text1_[0]->text().toDouble(), last = Text1_[1]->text().toDouble();
    if (first <= 0) return Warn("Pagina DA non valida"), false;
    if (last < first) return Warn("Pagina DA non può essere maggiore di Pagina A"), false;
    if (first > total) return Warn("Pagina DA non valida le pagine totali sono " + t), false;
    if (last > total) return Warn("Pagina A non valida  le pagine totali sono " + t), false;
    return true;
  }
  if (List1_->selectedItems().isEmpty()) return Warn("Nessun numero di pagina è stato selezionato"), false;
  return true;
}

void F_SelPagine::StampaRange() {
  if (!VerificaCoerenza()) return;
  const auto first = RoundHalfEven(Text1_[0]->text().toDouble());
  const auto last = RoundHalfEven(Text1_[1]->text().toDouble());
  std::vector<int> pages;
  for (auto p = first; p <= last; ++p) pages.push_back(static_cast<int>(p));
  PrintPages(pages);
}

void F_SelPagine::StampaConNumeri() {
  if (!VerificaCoerenza()) return;
  std::vector<int> pages;
  for (int i = 0; i < List1_->count(); ++i)
    if (List1_->item(i)->isSelected()) pages.push_back(i + 1);
  PrintPages(pages);
}

void F_SelPagine::PrintPages(const std::vector<int>& pages) {
  PrinterSurface& printer = doc_->Printer();
  // The job opens here (the PDF printer's file dialog); its pages are drawn
  // on a worker, "Annulla:" dropping the document.
  if (!printer.OpenJob()) {
    doc_->EndPrinterDoc();
    return;
  }
  bool stopped = false;
  ui_.RunPrintJob(static_cast<int>(pages.size()), {}, [&](const std::atomic<bool>& stop, std::atomic<int>& drawn) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (stop.load()) {
        stopped = true;
        break;
      }
      if (i > 0) printer.NewPage();
      doc_->StampaPaginaAnteprima(pages[i], nOffX_, nOffY_);
      drawn.store(static_cast<int>(i + 1));
    }
    if (stopped)
      printer.KillDoc();
    else
      printer.EndDoc();
  });
  if (!stopped) doc_->ReportPrinterFailure();
}

void F_SelPagine::Conferma() {
  if (printing_ || !doc_) return;
  printing_ = true;
  Frame1_->setEnabled(false);
  if (Option1_[0]->isChecked())
    StampaRange();
  else
    StampaConNumeri();
  Frame1_->setEnabled(true);
  printing_ = false;
}

}  // namespace kvt
