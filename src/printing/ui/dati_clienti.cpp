#include "printing/ui/dati_clienti.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidgetItem>
#include <QToolButton>
#include <QValidator>

#include "core/program_state.h"
#include "core/user_files.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"
#include "printing/participants.h"
#include "printing/printer_choice.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

constexpr std::int32_t kLightCyan = 0 + 256 * 255 + 65536 * 255;
constexpr int kHeadingHeight = 380;
constexpr int kRowHeight = 300;

bool IsCancel(int answer) { return answer == 3 || answer == 13; }

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, QRect twips) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  b->setAutoDefault(false);
  return b;
}

QToolButton* PictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon, const QString& tip,
                           QRect twips) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(tip);
  return b;
}

// The row number of a cell taken as a number, written with one leading blank;
// empty when the cell holds no number.
std::string RowNumberText(const QString& cell) {
  bool ok = false;
  const double v = cell.trimmed().toDouble(&ok);
  if (!ok || cell.trimmed().isEmpty()) return {};
  return Str(static_cast<long long>(v));
}

// Refuses, as it is typed or pasted, a character the participants' files
// cannot keep (they hold Windows-1252 text).
class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return FitsCp1252(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

DatiClienti::DatiClienti(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi)
    : QDialog(parent),
      s_(state),
      ownPrinter_(printer ? nullptr : std::make_unique<QtPrinter>(state.printing.CurrentPrinterName)),
      ownUi_(printUi ? nullptr : std::make_unique<QtPrintUi>(this)),
      printer_(printer ? *printer : *ownPrinter_),
      printUi_(printUi ? *printUi : *ownUi_) {
  setObjectName("DatiClienti");
  setWindowTitle("Partecipanti:");
  setModal(true);
  setFixedSize(TwipsSize(11475, 7140));
  Build();
  SetUpGrids();
  ReadParticipants();
  FillCardList();
  LoadCard();
  legend_->setText("  .sse = Sistemi\n   .sck = Cruciverba");
}

DatiClienti::~DatiClienti() = default;

QPushButton* DatiClienti::ComPulsanti(int i) const {
  return i >= 0 && i < 4 ? buttons_[static_cast<std::size_t>(i)] : nullptr;
}

void DatiClienti::Build() {
  auto* label3 = new QLabel("Database:", this);
  label3->setObjectName("Label3");
  label3->setGeometry(TwipsRect(240, 0, 885, 240));
  cardTitle_ = new QLabel("Scheda del Sistema:", this);
  cardTitle_->setObjectName("Label2");
  cardTitle_->setGeometry(TwipsRect(5880, 0, 5570, 240));

  db_ = new FlexGrid(this);
  db_->setObjectName("MSFlNomiClienti");
  db_->setGeometry(TwipsRect(120, 240, 5580, 5535));
  card_ = new FlexGrid(this);
  card_->setObjectName("MSFlPartec");
  card_->setGeometry(TwipsRect(5800, 240, 5570, 5535));

  auto* left = new QFrame(this);
  left->setGeometry(TwipsRect(120, 5760, 4935, 1280));
  left->setFrameStyle(QFrame::Box | QFrame::Sunken);
  buttons_[0] = Button(left, "ComPulsanti0", "Inserisci Riga", QRect(120, 200, 1215, 375));
  buttons_[1] = Button(left, "ComPulsanti1", "Elimina Riga", QRect(1920, 200, 1215, 375));
  buttons_[2] = Button(left, "ComPulsanti2", "Salva Database", QRect(3480, 200, 1335, 375));
  print_[0] = PictureButton(left, "ComStampa0", QStyle::SP_FileDialogDetailedView, "Stampa il database",
                            QRect(120, 660, 1215, 550));
  auto* help = PictureButton(left, "ImageHelp", QStyle::SP_MessageBoxQuestion, " Help ", QRect(4320, 960, 315, 315));
  connect(help, &QToolButton::clicked, this, [this] { s_.hooks->ShowHelp(); });

  insert_ = Button(this, "ComInserisci", ">  Inserisci  ^", QRect(5150, 5880, 1215, 375));
  close_ = PictureButton(this, "ComPulsanti4", QStyle::SP_DialogCloseButton, "Chiudi", QRect(5160, 6440, 1200, 600));

  auto* right = new QFrame(this);
  right->setGeometry(TwipsRect(6430, 5760, 4900, 1280));
  right->setFrameStyle(QFrame::Box | QFrame::Sunken);
  buttons_[3] = Button(right, "ComPulsanti3", "Elimina Riga", QRect(120, 200, 1215, 375));
  cards_ = new QComboBox(right);
  cards_->setObjectName("DataSchede");
  cards_->setGeometry(TwipsRect(1440, 200, 1875, 315));
  saveCard_ = Button(right, "ComSalva", "Salva Scheda", QRect(3580, 200, 1215, 375));
  legend_ = new QLabel(right);
  legend_->setObjectName("Label1");
  legend_->setGeometry(TwipsRect(1440, 600, 1875, 525));
  print_[1] = PictureButton(right, "ComStampa1", QStyle::SP_FileDialogDetailedView, "Stampa la scheda",
                            QRect(3580, 660, 1215, 550));

  editor_ = new QLineEdit(this);
  editor_->setObjectName("Text1");
  editor_->setFont(WindowsFont("Arial", 8.25));
  editor_->setValidator(new Cp1252Validator(editor_));
  editor_->hide();
  editor_->installEventFilter(this);

  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    const int row = db_->Rows();
    db_->SetRows(row + 1);
    db_->SetTextMatrix(row, 0, QString::number(row));
    db_->SetRow(row);
    db_->SetCol(1);
    OpenCellEditor();
    db_->SetRowHeight(row, kRowHeight);
  });
  connect(buttons_[1], &QPushButton::clicked, this, &DatiClienti::DeleteDatabaseRow);
  connect(buttons_[2], &QPushButton::clicked, this, &DatiClienti::WriteParticipants);
  connect(buttons_[3], &QPushButton::clicked, this, &DatiClienti::DeleteCardRow);
  connect(close_, &QToolButton::clicked, this, &DatiClienti::reject);
  connect(print_[0], &QToolButton::clicked, this, [this] { PrintParticipants(0); });
  connect(print_[1], &QToolButton::clicked, this, [this] { PrintParticipants(1); });
  connect(insert_, &QPushButton::clicked, this, &DatiClienti::CopyToCard);
  connect(saveCard_, &QPushButton::clicked, this, &DatiClienti::SaveCard);
  connect(cards_, &QComboBox::currentIndexChanged, this, &DatiClienti::OnCardChosen);

  // Delete empties the cell (below) and Esc closes the window: neither is a
  // typed character.
  connect(db_, &FlexGrid::KeyPress, this, [this](int ascii) {
    if (ascii == 127 || ascii == 27) return;
    OpenCellEditor();
    // The key that opened the box is its first typed key.
    db_->PassKeyToEditor(editor_);
  });
  connect(db_, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Delete) db_->SetText(QString());
  });
  connect(db_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton, int r, int c) { PressCell(0, r, c); });
  connect(card_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton, int r, int c) { PressCell(1, r, c); });
  connect(db_, &FlexGrid::DblClick, this, [this] {
    if (db_->Row() >= 1) CopyToCard();
  });
  connect(card_, &FlexGrid::DblClick, this, [this] {
    if (card_->Row() >= 1) DeleteCardRow();
  });
  connect(db_, &FlexGrid::RowColChange, this, [this] { Highlight(0); });
  connect(card_, &FlexGrid::RowColChange, this, [this] { Highlight(1); });
  connect(db_->verticalScrollBar(), &QScrollBar::valueChanged, this, &DatiClienti::HideEditor);
  connect(db_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DatiClienti::HideEditor);
}

void DatiClienti::SetUpGrids() {
  static const char* const kHeadings[4] = {"Nome e Cognome", "Telefono", "Indirizzo", "Note"};
  static constexpr int kWidths[5] = {350, 2000, 1200, 1670, 4900};
  for (FlexGrid* g : {db_, card_}) {
    g->setFont(WindowsFont("Arial", 8.25));
    g->SetCols(5);
    g->SetRows(2);
    g->SetFixedRows(1);
    g->SetFixedCols(1);
    for (int c = 0; c < 5; ++c) g->SetColWidth(c, kWidths[c]);
    for (int c = 1; c < 5; ++c) {
      g->SetColAlignment(c, FlexGrid::AlignLeftTop);
      g->SetTextMatrix(0, c, kHeadings[c - 1]);
      if (QTableWidgetItem* it = g->item(0, c)) it->setFont(WindowsFont("Arial", 10, true));
    }
    g->SetRowHeight(0, kHeadingHeight);
  }
  db_->SetRow(1);
  db_->SetCol(1);
  Highlight(0);
}

void DatiClienti::PutRow(FlexGrid* g, int row, const ParticipantRow& p, const QString& number) {
  if (g->Rows() <= row) g->SetRows(row + 1);
  g->SetRowHeight(row, kRowHeight);
  g->SetTextMatrix(row, 0, number);
  g->SetTextMatrix(row, 1, QString::fromStdString(p.FullName));
  g->SetTextMatrix(row, 2, QString::fromStdString(p.Phone));
  g->SetTextMatrix(row, 3, QString::fromStdString(p.Address));
  g->SetTextMatrix(row, 4, QString::fromStdString(p.Notes));
}

std::vector<ParticipantRow> DatiClienti::Rows(const FlexGrid* g) const {
  std::vector<ParticipantRow> rows;
  for (int r = 1; r < g->Rows(); ++r) {
    ParticipantRow p;
    p.RowNumber = g->TextMatrix(r, 0).toStdString();
    p.FullName = g->TextMatrix(r, 1).toStdString();
    p.Phone = g->TextMatrix(r, 2).toStdString();
    p.Address = g->TextMatrix(r, 3).toStdString();
    p.Notes = g->TextMatrix(r, 4).toStdString();
    rows.push_back(std::move(p));
  }
  return rows;
}

void DatiClienti::ReadParticipants() {
  const std::vector<ParticipantRow> rows = kvt::ReadParticipants(s_, &dbDamage_);
  if (!dbDamage_.empty())
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::ParticipantsDatabase).refusal, kParticipantsFile, dbDamage_);
  db_->SetRows(static_cast<int>(rows.size()) + 1);  // at once: a large database fills quickly
  for (std::size_t i = 0; i < rows.size(); ++i)
    PutRow(db_, static_cast<int>(i) + 1, rows[i], QString::fromStdString(rows[i].RowNumber));
  if (rows.empty()) {
    db_->SetRows(2);
    db_->SetTextMatrix(1, 0, "1");
  }
}

bool DatiClienti::SaveFailed(WriteResult r, const std::string& file) {
  if (r == WriteResult::Ok) return false;
  if (r == WriteResult::DiskFull)
    s_.Message(113, "Disco pieno:", "", "Spazio sul disco esaurito elaborazione interrotta");
  else
    s_.Message(113, "Avviso:", "", "Impossibile scrivere il file", file);
  return true;
}

bool DatiClienti::HoldsUnkeptText(const FlexGrid* grid, const std::vector<ParticipantRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ParticipantRow& r = rows[i];
    const std::string* fields[] = {&r.FullName, &r.Phone, &r.Address, &r.Notes};
    for (int f = 0; f < 4; ++f) {
      if (FitsCp1252(*fields[f])) continue;
      s_.Message(113, "Avviso:", "Nella riga " + std::to_string(i + 1) + ", " + grid->TextMatrix(0, f + 1).toStdString() + ":",
                 *fields[f], "ci sono caratteri che il file non può conservare.", "Correggere il testo prima di salvare.");
      return true;
    }
  }
  return false;
}

void DatiClienti::WriteParticipants() {
  HideEditor();
  const std::vector<ParticipantRow> rows = Rows(db_);
  if (HoldsUnkeptText(db_, rows)) return;
  if (!dbDamage_.empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::ParticipantsDatabase).refusal, kParticipantsFile))
    return;
  if (SaveFailed(kvt::WriteParticipants(s_, rows), kParticipantsFile)) return;
  dbModified_ = 0;
  dbDamage_.clear();
}

// ------------------------------------------------------------ editing

void DatiClienti::OpenCellEditor() {
  editor_->hide();
  const int r = db_->Row(), c = db_->Col();
  if (r < 1 || c < 1 || c > 4) return;
  const QRect cell = db_->visualRect(db_->model()->index(r, c));
  const QPoint at = db_->viewport()->mapTo(this, cell.topLeft());
  editor_->setGeometry(QRect(at, cell.size()));
  editor_->setText(db_->TextMatrix(r, c));
  editor_->show();
  editor_->raise();
  editor_->setFocus();
}

void DatiClienti::StoreCellEdit() { db_->SetText(editor_->text()); }

void DatiClienti::HideEditor() { editor_->hide(); }

bool DatiClienti::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        StoreCellEdit();
        editor_->hide();
        db_->setFocus();
        dbModified_ = 1;
        return true;
      }
      if (key == Qt::Key_Escape) {
        editor_->hide();
        db_->setFocus();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      editor_->hide();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void DatiClienti::keyPressEvent(QKeyEvent* event) {
  // Enter typed in the grids opens the edit box; it never closes the window.
  // Esc closes it as "Chiudi" does (the edit box keeps its own Esc).
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

// --------------------------------------------------- sorting, highlight

void DatiClienti::PressCell(int grid, int row, int col) {
  FlexGrid* g = grid == 0 ? db_ : card_;
  g->SetRow(row);
  g->SetCol(col);
  if (row != 0 || col < 0 || col > 5) return;
  auto& order = grid == 0 ? dbSortOrder_ : cardSortOrder_;
  const int last = g->Rows() - 1;
  if (last >= 2) {
    // Sort rows 1..last on the clicked column, then put the heading back as
    // current; the range set for the sort is no current cell to highlight.
    const QSignalBlocker quiet(g);
    g->SetRow(1);
    g->SetCol(col);
    g->SetRowSel(last);
    g->SetColSel(col);
    g->Sort(order[static_cast<std::size_t>(col)] == 0 ? 1 : 2);
    g->SetRow(0);
    g->SetCol(col);
  }
  order[static_cast<std::size_t>(col)] = 1 - order[static_cast<std::size_t>(col)];
}

void DatiClienti::Highlight(int grid) {
  FlexGrid* g = grid == 0 ? db_ : card_;
  auto& was = highlighted_[static_cast<std::size_t>(grid)];
  if (was.first >= 1 && was.first < g->Rows() && was.second >= 0 && was.second < g->Cols())
    g->SetCellBackColorAt(was.first, was.second, 0);
  was = {-1, -1};
  if (g->Row() >= 1) {
    g->SetCellBackColorAt(g->Row(), g->Col(), kLightCyan);
    was = {g->Row(), g->Col()};
  }
}

void DatiClienti::Renumber(FlexGrid* g) {
  for (int r = 1; r < g->Rows(); ++r) g->SetTextMatrix(r, 0, QString::number(r));
}

// ------------------------------------------------------------ deleting

void DatiClienti::DeleteDatabaseRow() {
  HideEditor();
  const int answer = s_.Message(103, "Eliminazione:", "", "", "Eliminare la Riga N° = " + RowNumberText(db_->TextMatrix(db_->Row(), 0)));
  if (!IsYes(answer)) return;
  if (db_->Rows() == 2) {
    for (int c = 0; c < 5; ++c) db_->SetTextMatrix(1, c, QString());
  } else {
    if (db_->Row() >= 1) {
      highlighted_[0] = {-1, -1};
      db_->RemoveItem(db_->Row());
      OpenCellEditor();
    }
    Renumber(db_);
    Highlight(0);
  }
  dbModified_ = 1;
}

void DatiClienti::DeleteCardRow() {
  const int answer =
      s_.Message(103, "Eliminazione:", "", "", "Eliminare la Riga N° = " + RowNumberText(card_->TextMatrix(card_->Row(), 0)));
  if (!IsYes(answer)) return;
  cardModified_ = 1;
  if (card_->Rows() == 2) {
    for (int c = 0; c < 5; ++c) card_->SetTextMatrix(1, c, QString());
  } else if (card_->Row() >= 1) {
    highlighted_[1] = {-1, -1};
    card_->RemoveItem(card_->Row());
    Renumber(card_);
    Highlight(1);
  }
}

// --------------------------------------------------------------- cards

void DatiClienti::FillCardList() {
  const CardList list = kvt::FillCardList(s_, s_.system.CurrentSystemName);
  const QSignalBlocker quiet(cards_);
  cards_->clear();
  for (const std::string& e : list.entries) cards_->addItem(QString::fromStdString(e));
  cards_->setCurrentIndex(list.selected);
  shownCard_ = list.selected;
}

void DatiClienti::LoadCard() {
  highlighted_[1] = {-1, -1};
  card_->SetRows(2);
  for (int c = 0; c < 5; ++c) {
    card_->SetTextMatrix(1, c, QString());
    card_->SetCellBackColorAt(1, c, 0);
  }
  cardDamage_.clear();
  cardLocation_ = CardOfEntry(cards_->currentText().toStdString());
  if (!cardLocation_) return;
  ProgramFileStatus refused = ProgramFileStatus::Ok;
  const std::vector<ParticipantRow> rows = kvt::LoadCard(s_, *cardLocation_, &refused, &cardDamage_);
  if (refused != ProgramFileStatus::Ok)
    s_.Message(113, "Scheda non leggibile:", cardLocation_->CardPath + ":", NotWrittenWords(refused) + ":",
               "la scheda si mostra vuota.");
  else if (!cardDamage_.empty())
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::ParticipantCard).refusal, cardLocation_->CardPath, cardDamage_);
  if (!rows.empty()) card_->SetRows(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    PutRow(card_, static_cast<int>(i) + 1, rows[i], QString::number(i + 1));
  cardTitle_->setText(QString::fromStdString("Scheda Partecipanti del Sistema: = " + cardLocation_->CardName));
}

void DatiClienti::OnCardChosen(int index) {
  if (index < 0 || index == shownCard_) return;
  if (cardModified_ == 1 && cardLocation_) {
    const int answer = s_.Message(103, "Scheda Modificata:", "", "La scheda col nome = " + cardLocation_->CardName,
                                  "E stata modificata.", "Salvare le modifiche apportate.");
    // The card being left goes to its own file, never to the chosen one.
    // A card not written (told) stays shown, modified, as it was.
    if (IsYes(answer) && !SaveCardRows()) {
      const QSignalBlocker keep(cards_);
      cards_->setCurrentIndex(shownCard_);
      return;
    }
  }
  cardModified_ = 0;
  shownCard_ = index;
  LoadCard();
  ScrollCardToEnd();
}

bool DatiClienti::SaveCardRows() {
  const std::vector<ParticipantRow> rows = Rows(card_);
  if (HoldsUnkeptText(card_, rows)) return false;
  if (!cardDamage_.empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::ParticipantCard).refusal, cardLocation_->CardPath))
    return false;
  if (SaveFailed(kvt::SaveCard(s_, *cardLocation_, rows), cardLocation_->CardPath)) return false;
  cardDamage_.clear();
  return true;
}

void DatiClienti::SaveCard() {
  if (!cardLocation_) return;
  if (SaveCardRows()) cardModified_ = 0;
}

void DatiClienti::ScrollCardToEnd() {
  const int rows = card_->Rows(), top = card_->TopRow();
  card_->SetTopRow(rows - top > 14 ? rows - 13 : rows - 1);
  card_->SetCol(1);
  card_->horizontalScrollBar()->setValue(0);
}

void DatiClienti::CopyToCard() {
  const int r = db_->Row();
  if (r < 1) return;
  if (db_->TextMatrix(r, 1).isEmpty()) {
    ScrollCardToEnd();
    return;
  }
  const ParticipantRow p = Rows(db_)[static_cast<std::size_t>(r - 1)];
  for (const ParticipantRow& c : Rows(card_)) {
    if (!c.SameFields(p)) continue;
    const int answer = s_.Message(106, "Partecipante fià inserito:", "", "E stato gia inserito questo partecipante,",
                                  "Si desidera inserirlo un'altra volta.");
    if (!IsYes(answer)) return;
  }
  int last = card_->Rows() - 1;
  if (!card_->TextMatrix(last, 1).isEmpty()) {
    ++last;
    card_->SetRows(last + 1);
  }
  card_->SetRow(last);
  PutRow(card_, last, p, QString::number(last));
  cardModified_ = 1;
  ScrollCardToEnd();
}

// -------------------------------------------------------------- print

void DatiClienti::PrintParticipants(int grid) {
  HideEditor();
  SelectPrinterByName(printer_, s_.printing.CurrentPrinterName);
  const int answer = s_.Message(105, "Stampante in corso... " + printer_.DeviceName(), "",
                                "Accettarsi che la carta sia inserita", "è che la stampante sia accesa.",
                                "Premere 'Sì' Per Procedere con la Stampa.");
  if (!IsYes(answer)) return;
  const std::string title = grid == 0 ? DatabasePrintTitle() : CardPrintTitle(cards_->currentText().toStdString());
  const std::string date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
  try {
    EasyPrint doc(printer_, printUi_);
    doc.SetPaperSize(9);
    doc.Anteprima(false);
    PrintParticipantList(doc, title, date, Rows(grid == 0 ? db_ : card_));
  } catch (const std::exception&) {
    // The print device has told its own failure.
  }
}

// ------------------------------------------------------------- closing

void DatiClienti::reject() {
  HideEditor();
  if (dbModified_ == 1) {
    const int answer = s_.Message(120, "Database Modificatato:", "", "Il database e stata modificata.",
                                  "Salvare le modifiche apportate.");
    if (IsCancel(answer)) return;
    if (IsYes(answer)) {
      WriteParticipants();
      if (dbModified_ == 1) return;  // not written: the window stays with the data
    }
  }
  if (cardModified_ == 1) {
    const int answer = s_.Message(120, "Scheda Modificata:", "",
                                  "La scheda col nome = " + (cardLocation_ ? cardLocation_->CardName : std::string()),
                                  "E stata modificata.", "Salvare le modifiche apportate.");
    if (IsCancel(answer)) return;
    if (IsYes(answer)) {
      SaveCard();
      if (cardModified_ == 1) return;
    }
  }
  QDialog::reject();
}

void ShowDatiClienti(ProgramState& state, QWidget* parent) {
  DatiClienti window(state, parent);
  window.exec();
}

}  // namespace kvt
