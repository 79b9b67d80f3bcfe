#include "reduced/personal/ui/ridotti.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "reduced/personal/personal_reduced_file.h"
#include "system/columns_file.h"

namespace kvt {

namespace {
constexpr int kWidthTwips = 8625;
constexpr int kMinHeightTwips = 6705;
constexpr std::int32_t kLightGreen = RgbLong(0, 255, 0);
constexpr std::int32_t kLightCyan = RgbLong(0, 255, 255);
constexpr std::int32_t kLightRed = RgbLong(255, 0, 0);
constexpr int kPlatformYesNoWarning = 4 + 48;
constexpr int kPlatformYes = 6;

// "File gia esistente": whether ridotti\<name>.rid may be replaced.
bool ConfirmReducedOverwrite(ProgramState& s, const std::string& name) {
  return s.hooks->ShowPlatformMessage(kPlatformYesNoWarning, "Nome sistema = " + name,
                                      "File gia esistente  = " + name + "\nSostituire il file?") == kPlatformYes;
}

const char* const kTips[10] = {" Apri  ",
                               " Nuovo  ",
                               " Salva ",
                               " Salva col nome ",
                               " Elimina colonnina evidenziata ",
                               " Modifica colonnina ",
                               " Inserisci colonnina  ",
                               "",
                               " Inserisci modifica colonnina ",
                               "Annulla l'inserimento o la modifica della colonnina "};
const QStyle::StandardPixmap kIcons[7] = {QStyle::SP_DialogOpenButton, QStyle::SP_FileIcon,
                                          QStyle::SP_DialogSaveButton, QStyle::SP_DriveFDIcon,
                                          QStyle::SP_TrashIcon,        QStyle::SP_FileDialogDetailedView,
                                          QStyle::SP_FileDialogNewFolder};
}  // namespace

Ridotti::Ridotti(ProgramState& state, RidottiLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("Ridotti");
  setWindowTitle("Ridotti personali:");
  BuildWindow();
  setMinimumSize(TwipsSize(kWidthTwips, kMinHeightTwips));
  setMaximumWidth(TwipsSize(kWidthTwips, kMinHeightTwips).width());
  resize(TwipsSize(kWidthTwips, kMinHeightTwips));
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  StartNewPersonalReduced();
}

void Ridotti::BuildWindow() {
  QStyle* style = this->style();
  for (int i = 0; i < 10; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString("TastiColViveo%1").arg(i));
    b->setAutoDefault(false);
    if (kTips[i][0]) b->setToolTip(kTips[i]);
    if (i < 7) {
      b->setIcon(style->standardIcon(kIcons[i]));
      b->setIconSize(TwipsSize(400, 400));
      b->setGeometry(TwipsRect(3360 + i * 660, 3240, 600, 555));
    }
    connect(b, &QPushButton::clicked, this, [this, i] {
      const QPointer<QWidget> focused = focusWidget();
      OnButton(i);
      // "Apri" and "Salva col nome" open a window of their own and disable
      // the buttons meanwhile, which sends the focus on (to "Chiudi"); once
      // it has gone the editor takes the keys again, Esc among them, on the
      // button that was pressed.
      if ((i != 0 && i != 3) || !isVisible()) return;
      if (focused && focused->isEnabled() && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
      if (!isActiveWindow()) activateWindow();
    });
    buttons_[static_cast<std::size_t>(i)] = b;
  }
  buttons_[7]->setText("Chiudi");
  buttons_[7]->setGeometry(TwipsRect(7080, 3900, 1300, 495));
  buttons_[8]->setGeometry(TwipsRect(3360, 3900, 1800, 495));
  buttons_[9]->setText("Annulla inserimento");
  buttons_[9]->setGeometry(TwipsRect(5220, 3900, 1800, 495));

  entryFrame_ = new QGroupBox("Inserimento e modifica colonna", this);
  entryFrame_->setObjectName("FramCV0");
  entryFrame_->setGeometry(TwipsRect(3360, 60, 5040, 3060));
  frames_[0] = entryFrame_;
  entry_ = new FlexGrid(entryFrame_);
  entry_->setObjectName("MSFCV");
  entry_->setGeometry(TwipsRect(120, 270, 4800, 2700));
  entry_->SetRows(6);
  entry_->SetCols(10);
  entry_->SetFixedRows(0);
  entry_->SetFixedCols(0);
  entry_->SetCellsFillGrid(true);
  for (int c = 0; c < 10; ++c) entry_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 10; ++c) {
      const int n = 10 * r + c + 1;
      if (n <= 55) entry_->SetTextMatrix(r, c, QString::fromStdString(Str(n)));
      else entry_->SetCellBackColorAt(r, c, kLightGreen);
    }
  }
  connect(entry_, &FlexGrid::Click, this, [this] { MarkEntryNumber(0); });
  // The marking keys are the editor's own: the grid would otherwise search
  // its cells for the typed character.
  entry_->installEventFilter(this);

  grid_ = new FlexGrid(this);
  grid_->setObjectName("MSFlexGrid1");
  grid_->setGeometry(TwipsRect(120, 120, 3120, kMinHeightTwips - 1900));
  connect(grid_, &FlexGrid::RowColChange, this, &Ridotti::FollowCurrentCell);

  frames_[5] = new QGroupBox("Inserisci garanzia di vincita", this);
  frames_[5]->setObjectName("FramCV5");
  frames_[5]->setGeometry(TwipsRect(3360, 4500, 5040, 900));
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(QString("Garanzia   %1").arg(i + 2), frames_[5]);
    o->setObjectName(QString("OptGar%1").arg(i));
    o->setGeometry(TwipsRect(120 + i * 1500, 360, 1440, 360));
    connect(o, &QRadioButton::clicked, this, [this, i] {
      guarantee_ = i + 2;
      unsaved_ = true;
    });
    optGar_[static_cast<std::size_t>(i)] = o;
  }
  optGar_[2]->setChecked(true);
  imageHelp_ = new QToolButton(frames_[5]);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setGeometry(TwipsRect(4560, 300, 400, 400));
  imageHelp_->setIcon(style->standardIcon(QStyle::SP_MessageBoxQuestion));
  imageHelp_->setAutoRaise(true);
  imageHelp_->setToolTip(" Help ");
  connect(imageHelp_, &QToolButton::clicked, this, [this] { s_.hooks->ShowHelp(); });

  const char* countTitles[2] = {"Numeri in gioco", "Numeri capogiochi"};
  for (int i = 0; i < 2; ++i) {
    auto* f = new QGroupBox(countTitles[i], this);
    f->setObjectName(i == 0 ? "FramCV2" : "FramCV4");
    frames_[i == 0 ? 2 : 4] = f;
    auto* t = new QLineEdit(f);
    t->setObjectName(QString("Text1_%1").arg(i));
    t->setGeometry(TwipsRect(120, 270, 1260, 330));
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignCenter);
    text1_[static_cast<std::size_t>(i)] = t;
  }
  SetBrowsing(true);
}

void Ridotti::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int h = PixelsToTwipsY(height());
  grid_->setGeometry(TwipsRect(120, 120, 3120, std::max(600, h - 1900)));
  frames_[2]->setGeometry(TwipsRect(120, h - 1700 + 0, 1500, 720));
  frames_[4]->setGeometry(TwipsRect(1740, h - 1700, 1500, 720));
}

void Ridotti::OnButton(int index) {
  switch (index) {
    case 0: Open(); break;
    case 1:
      closeAnswer_ = 1;
      AskSaveReducedChanges();
      if (closeAnswer_ == 2) return;
      unsaved_ = false;
      StartNewPersonalReduced();
      break;
    case 2:
      if (columns_.size() >= 2) (void)Save();  // a failure is told inside, and the system stays unsaved
      break;
    case 3: SaveAs(); break;
    case 4: DeleteColumn(); break;
    case 5: BeginColumnModify(); break;
    case 6: BeginInsert(); break;
    case 7:
      closeAnswer_ = 1;
      AskSaveReducedChanges();
      if (closeAnswer_ == 2) return;
      closeAnswer_ = 5;  // asked already: the close event lets the window go
      close();
      break;
    case 8: ConfirmColumnEntry(); break;
    case 9:
      EndColumnEntry();
      ShowCurrentColumn();
      break;
  }
}

// ------------------------------------------------------------ column entry

void Ridotti::SetBrowsing(bool browsing) {
  for (int i = 0; i <= 6; ++i) buttons_[static_cast<std::size_t>(i)]->setEnabled(browsing);
  grid_->setEnabled(browsing);
  frames_[5]->setEnabled(browsing);
  entryFrame_->setEnabled(!browsing);
  buttons_[8]->setEnabled(!browsing);
  buttons_[9]->setEnabled(!browsing);
}

void Ridotti::PaintEntryCell(int n, std::int32_t colour) {
  entry_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, colour);
}

void Ridotti::ClearEntryMarks() {
  for (int n = 1; n <= 55; ++n) {
    if (marks_[static_cast<std::size_t>(n)]) PaintEntryCell(n, 0);
    marks_[static_cast<std::size_t>(n)] = 0;
  }
}

void Ridotti::BeginInsert() {
  SetBrowsing(false);
  ClearEntryMarks();
  entryMode_ = 2;
  buttons_[8]->setText("Inserisci colonna");
  buttons_[9]->setFocus();
}

void Ridotti::BeginColumnModify() {
  SetBrowsing(false);
  entryMode_ = 1;
  ClearEntryMarks();
  ColumnNumbers c{};
  if (ParseReducedRowText(grid_->TextMatrix(grid_->Row(), 1).toStdString(), c))
    for (std::uint8_t n : c) {
      marks_[n] = 1;
      PaintEntryCell(n, kLightRed);
    }
  buttons_[8]->setText("Modifica colonna");
  buttons_[9]->setFocus();
  ShowCurrentColumn();
}

void Ridotti::MarkEntryNumber(int action) {
  if (entryMode_ == 0) return;
  int row = entry_->Row(), col = entry_->Col();
  const int n = 10 * row + col + 1;
  if (n < 1 || n > 55) return;
  int& mark = marks_[static_cast<std::size_t>(n)];
  const int marked = static_cast<int>(std::count(marks_.begin() + 1, marks_.end(), 1));
  if (action == 0) {
    if (mark) {
      mark = 0;
      PaintEntryCell(n, 0);
    } else if (marked < 5) {
      mark = 1;
      PaintEntryCell(n, kLightRed);
      buttons_[8]->setDefault(true);
    }
    return;
  }
  if (action == 1) {
    if (marked >= 5 && !mark) return;
    mark = 1;
    PaintEntryCell(n, kLightRed);
  } else {
    mark = 0;
    PaintEntryCell(n, 0);
  }
  if (++col == 10) {
    col = 0;
    row = std::min(row + 1, 5);
  }
  entry_->SetRow(row);
  entry_->SetCol(col);
}

void Ridotti::ConfirmColumnEntry() {
  ColumnNumbers c{};
  int count = 0;
  for (int n = 1; n <= 55; ++n)
    if (marks_[static_cast<std::size_t>(n)]) {
      if (count < 5) c[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(n);
      ++count;
    }
  if (count != 5) {
    s_.Message(113, "Avviso:", "", "Ai evidenziato = " + Str(count), "caselle, ne devi evidenziare = 5");
    entry_->setFocus();
    return;
  }
  unsaved_ = true;
  int row = grid_->Row();
  if (entryMode_ == 1 && !columns_.empty() && row >= 1 && row <= static_cast<int>(columns_.size())) {
    columns_[static_cast<std::size_t>(row - 1)] = c;
  } else {
    columns_.push_back(c);
    row = static_cast<int>(columns_.size());
  }
  painting_ = true;
  if (lastRow_ >= 1 && lastRow_ < grid_->Rows()) grid_->SetCellBackColorAt(lastRow_, 1, 0);
  if (grid_->Rows() < row + 1) grid_->SetRows(row + 1);
  grid_->SetTextMatrix(row, 0, QString::fromStdString(Str(row)));
  grid_->SetTextMatrix(row, 1, QString::fromStdString(ReducedRowText(c)));
  grid_->SetRow(row);
  grid_->SetCol(1);
  painting_ = false;
  SetHeaderCount();
  entryMode_ = 0;
  RecountReducedNumbers();
  EndColumnEntry();
  ShowCurrentColumn();
}

void Ridotti::EndColumnEntry() {
  entryMode_ = 0;
  SetBrowsing(true);
  ClearEntryMarks();
  buttons_[8]->setText(QString());
  buttons_[8]->setDefault(false);
  lastRow_ = -1;
  FollowCurrentCell();
}

void Ridotti::DeleteColumn() {
  if (columns_.empty()) return;
  unsaved_ = true;
  const int row = std::clamp(grid_->Row(), 1, static_cast<int>(columns_.size()));
  columns_.erase(columns_.begin() + (row - 1));
  FillColumnsGrid();
  grid_->SetRow(std::clamp(row, 1, std::max(1, static_cast<int>(columns_.size()))));
  RecountReducedNumbers();
  ShowCurrentColumn();
}

void Ridotti::RecountReducedNumbers() {
  const auto [inPlay, fixed] = kvt::RecountReducedNumbers(columns_);
  text1_[0]->setText(QString::number(inPlay));
  text1_[1]->setText(QString::number(fixed));
}

void Ridotti::ShowCurrentColumn() {
  grid_->SetTopRow(std::max(1, grid_->Row() - 16));
  grid_->SetCol(1);
}

// -------------------------------------------------------- the columns grid

void Ridotti::SetHeaderCount() {
  const QString count = QString::fromStdString(Str(static_cast<long long>(columns_.size())));
  grid_->SetTextMatrix(0, 0, count);
  grid_->SetTextMatrix(0, 1, "Numero colonne =" + count);
}

void Ridotti::FillColumnsGrid() {
  painting_ = true;
  grid_->SetRedraw(false);
  grid_->SetRows(1);
  grid_->SetCols(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(1);
  grid_->SetColWidth(1, 2300);
  grid_->SetColAlignment(0, FlexGrid::AlignLeftCenter);
  grid_->SetRows(static_cast<int>(std::max<std::size_t>(1, columns_.size())) + 1);
  grid_->SetTextMatrix(1, 0, QString());
  grid_->SetTextMatrix(1, 1, QString());
  grid_->SetCellBackColorAt(1, 1, 0);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    grid_->SetTextMatrix(row, 0, QString::fromStdString(Str(row)));
    grid_->SetTextMatrix(row, 1, QString::fromStdString(ReducedRowText(columns_[i])));
  }
  SetHeaderCount();
  grid_->SetRow(1);
  grid_->SetCol(1);
  grid_->SetRedraw(true);
  painting_ = false;
  lastRow_ = -1;
  FollowCurrentCell();
}

void Ridotti::FollowCurrentCell() {
  if (painting_) return;
  painting_ = true;
  const int row = grid_->Row();
  if (lastRow_ >= 1 && lastRow_ < grid_->Rows() && lastRow_ != row) grid_->SetCellBackColorAt(lastRow_, 1, 0);
  if (row >= 1 && row < grid_->Rows()) grid_->SetCellBackColorAt(row, 1, kLightCyan);
  lastRow_ = row;
  painting_ = false;
}

// ------------------------------------------------------------ file commands

void Ridotti::SetCaption() { setWindowTitle(QString::fromStdString("Ridotti personali   ...Nome sistema = " + name_)); }

void Ridotti::StartNewPersonalReduced() {
  name_ = FreeDefaultReducedName(s_);
  fileAsRead_ = FileAsRead::Whole;
  chosenFile_.clear();
  SetCaption();
  columns_.clear();
  FillColumnsGrid();
  text1_[0]->setText("0");
  text1_[1]->setText("0");
}

void Ridotti::SelectGuarantee(int g) {
  if (g < 2 || g > 4) return;
  guarantee_ = g;
  optGar_[static_cast<std::size_t>(g - 2)]->setChecked(true);
}

void Ridotti::AskSaveReducedChanges() {
  if (!unsaved_) return;
  const int answer = s_.Message(120, "Nome sistema = " + name_, "", "Salvare le modifiche", "al sistema = " + name_) % 10;
  // A save that fails (told inside) keeps the window on the system, as "Annulla" does.
  if (answer == 1 && !Save() && !name_.empty()) closeAnswer_ = 2;
  else if (answer == 3) closeAnswer_ = 2;
}

bool Ridotti::MayReplaceFile() {
  if (fileAsRead_ == FileAsRead::Whole) return true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(s_.Path("ridotti\\" + name_ + ".rid"), ec)) return true;
  if (fileAsRead_ == FileAsRead::Damaged)
    return IsYes(s_.Message(103, "Nome sistema = " + name_, "Il ridotto " + name_ + ".rid",
                            "non si è potuto leggere per intero:", "le colonne non lette andranno perse.",
                            "Sostituire il file?"));
  return ConfirmReducedOverwrite(s_, name_);
}

bool Ridotti::Save() {
  if (!unsaved_ || name_.empty()) return false;
  // A file the editor could not read, or never read, is replaced only when
  // the user says so.
  if (!MayReplaceFile()) return false;
  const long long inPlay = std::llround(Val(text1_[0]->text().toStdString()));
  const long long fixed = std::llround(Val(text1_[1]->text().toStdString()));
  SetCaption();
  const WriteResult r = SavePersonalReduced(s_, name_, inPlay, fixed, guarantee_, columns_);
  if (r == WriteResult::Ok) {
    unsaved_ = false;
    fileAsRead_ = FileAsRead::Whole;
    return true;
  }
  if (r == WriteResult::DiskFull)
    s_.Message(113, "Disco pieno:", "", "Spazio sul disco esaurito", "Il ridotto " + name_ + ".rid non è stato salvato");
  else
    s_.Message(113, "Salvataggio non riuscito:", "", "Impossibile scrivere il file", "ridotti\\" + name_ + ".rid");
  return false;
}

void Ridotti::Open() {
  grid_->setEnabled(false);
  // Unsaved work is never dropped unasked; "Annulla" keeps it.
  closeAnswer_ = 1;
  AskSaveReducedChanges();
  if (closeAnswer_ == 2) {
    grid_->setEnabled(true);
    return;
  }
  s_.reduced.ReducedKey.clear();
  if (links_.openManager) links_.openManager();
  const std::string key = s_.reduced.ReducedKey;
  if (key.size() > 4) {
    const std::string kind = key.substr(key.size() - 3);
    const std::string base = key.substr(0, key.size() - 4);
    if (kind == "rid" || kind == "cna") {
      for (int i = 0; i <= 6; ++i) buttons_[static_cast<std::size_t>(i)]->setEnabled(false);
      const bool personal = kind == "rid";
      const EditorLoad load = personal ? LoadPersonalReduced(s_, base) : LoadSystemIntoEditor(s_, base);
      if (load.status == EditorLoad::Status::Missing) {
        s_.Message(113, "File inesistente:", "", "", key);
      } else if (load.status == EditorLoad::Status::Damaged && !personal) {
        // As the systems manager answers the same files; the editor keeps
        // what it holds.
        ShowSystemDamagedMessage(s_, base);
      } else {
        if (load.status != EditorLoad::Status::TooMany) {
          chosenFile_ = key;
          name_ = base;
          // A damaged file shows what could be read, and is not saved over
          // unasked; a system's name may be a personal reduced file's too.
          fileAsRead_ = load.status == EditorLoad::Status::Damaged ? FileAsRead::Damaged
                        : personal                                 ? FileAsRead::Whole
                                                                   : FileAsRead::NotRead;
        }
        ApplyLoad(load, personal);
        if (load.status == EditorLoad::Status::Damaged) ShowPersonalReducedDamagedMessage(s_, base, load);
      }
      for (int i = 0; i <= 6; ++i) buttons_[static_cast<std::size_t>(i)]->setEnabled(true);
    }
  }
  grid_->setEnabled(true);
}

void Ridotti::ApplyLoad(const EditorLoad& load, bool personal) {
  unsaved_ = false;
  columns_.clear();
  if (load.status == EditorLoad::Status::TooMany) {
    // The refused file's name is not taken: a later save cannot overwrite it.
    s_.Message(113, "Colonne N°= " + Str(load.count), "", "", "Troppe colonne max 10.000 colonne");
  } else {
    columns_ = load.columns;
    SelectGuarantee(static_cast<int>(load.guarantee));
    // A saved system's columns are not yet a personal reduced system.
    if (!personal && load.count > 0) unsaved_ = true;
    SetCaption();
  }
  FillColumnsGrid();
  RecountReducedNumbers();
}

void Ridotti::SaveAs() {
  s_.shell.FormArgument = name_;
  if (links_.askName) links_.askName();
  const std::string answer = Trim(s_.shell.FormArgument);
  if (answer.empty() || columns_.size() < 2) return;
  std::string why;
  if (!IsValidUserFileName(answer, &why)) {
    s_.Message(113, "Nome non valido:", "", "", why);
    return;
  }
  std::error_code ec;
  if (std::filesystem::is_regular_file(s_.Path("ridotti\\" + answer + ".rid"), ec) &&
      !ConfirmReducedOverwrite(s_, answer))
    return;
  name_ = answer;
  // An existing file was asked about just now.
  fileAsRead_ = FileAsRead::Whole;
  unsaved_ = true;
  (void)Save();  // a failure is told inside, and the system stays unsaved under its new name
  SetCaption();
}

void Ridotti::closeEvent(QCloseEvent* event) {
  if (closeAnswer_ != 5) {
    closeAnswer_ = 1;
    AskSaveReducedChanges();
    if (closeAnswer_ == 2) {
      closeAnswer_ = 0;
      event->ignore();
      return;
    }
  }
  closeAnswer_ = 0;
  if (isMinimized() || isMaximized()) showNormal();
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  QDialog::closeEvent(event);
}

bool Ridotti::eventFilter(QObject* watched, QEvent* event) {
  if (watched == entry_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    if (key->key() == Qt::Key_Backspace || t == "-" || t == "C" || t == "c") {
      MarkEntryNumber(2);
      return true;
    }
    if (t == " " || t == "+" || t == "S" || t == "s") {
      MarkEntryNumber(1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void OpenRidotti(ProgramState& state, QWidget* parent, RidottiLinks links) {
  static QPointer<Ridotti> open;
  if (!open) {
    open = new Ridotti(state, std::move(links), parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
  }
  open->showNormal();
  open->raise();
  open->activateWindow();
}

}  // namespace kvt
