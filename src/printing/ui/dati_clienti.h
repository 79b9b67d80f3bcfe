// The participants window "Partecipanti:" (DatiClienti): on the left the
// shop's participants database (zemo\Clienti.txt), edited in place; on the
// right the participant card of one system or crossword scheme, whose rows
// are copies of database rows. Both grids sort by a click on a heading and
// print as a list of names, phones and addresses.
#pragma once

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "system/participant_cards.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kvt {

struct ProgramState;
class FlexGrid;
class PrinterSurface;
class PrintUi;

class DatiClienti : public QDialog {
  Q_OBJECT
 public:
  DatiClienti(ProgramState& state, QWidget* parent = nullptr, PrinterSurface* printer = nullptr,
              PrintUi* printUi = nullptr);
  ~DatiClienti() override;

  FlexGrid* MSFlNomiClienti() const { return db_; }
  FlexGrid* MSFlPartec() const { return card_; }
  QLineEdit* Text1() const { return editor_; }
  QPushButton* ComPulsanti(int i) const;
  QToolButton* ComPulsantiClose() const { return close_; }
  QToolButton* ComStampa(int i) const { return print_[static_cast<std::size_t>(i)]; }
  QPushButton* ComInserisci() const { return insert_; }
  QPushButton* ComSalva() const { return saveCard_; }
  QComboBox* DataSchede() const { return cards_; }
  QLabel* Label1() const { return legend_; }
  QLabel* Label2() const { return cardTitle_; }
  int DatabaseModified() const { return dbModified_; }
  int CardModified() const { return cardModified_; }
  const std::optional<CardLocation>& Card() const { return cardLocation_; }

  void OpenCellEditor();
  void StoreCellEdit();
  void CopyToCard();
  void SaveCard();
  void WriteParticipants();
  void PrintParticipants(int grid);
  void DeleteDatabaseRow();
  void DeleteCardRow();
  // A press on a cell of a grid (0 database, 1 card): the cell becomes
  // current; on a heading the grid is sorted by that column.
  void PressCell(int grid, int row, int col);

 public slots:
  void reject() override;  // the closing sequence; its "Annulla" keeps the window

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void SetUpGrids();
  void ReadParticipants();
  void FillCardList();
  void LoadCard();
  void OnCardChosen(int index);
  void ScrollCardToEnd();
  void HideEditor();
  void Highlight(int grid);
  void Renumber(FlexGrid* g);
  void PutRow(FlexGrid* g, int row, const ParticipantRow& p, const QString& number);
  std::vector<ParticipantRow> Rows(const FlexGrid* g) const;
  // Tells why `file` was not written; true when it was not.
  bool SaveFailed(WriteResult r, const std::string& file);
  // Tells the first field of `rows` (of `grid`) that the file cannot keep as
  // shown; true when there is one, and then nothing is written.
  bool HoldsUnkeptText(const FlexGrid* grid, const std::vector<ParticipantRow>& rows);
  // Writes the card shown to its file; false (told) when it was not written.
  [[nodiscard]] bool SaveCardRows();

  ProgramState& s_;
  std::unique_ptr<PrinterSurface> ownPrinter_;
  std::unique_ptr<PrintUi> ownUi_;
  PrinterSurface& printer_;
  PrintUi& printUi_;

  FlexGrid* db_ = nullptr;
  FlexGrid* card_ = nullptr;
  QLineEdit* editor_ = nullptr;
  std::array<QPushButton*, 4> buttons_{};
  QToolButton* close_ = nullptr;
  std::array<QToolButton*, 2> print_{};
  QPushButton* insert_ = nullptr;
  QPushButton* saveCard_ = nullptr;
  QComboBox* cards_ = nullptr;
  QLabel* legend_ = nullptr;
  QLabel* cardTitle_ = nullptr;

  int dbModified_ = 0;
  int cardModified_ = 0;
  // Why the database or the shown card did not read whole when read (empty
  // when it did): nothing of it is shown, and it is replaced only after
  // "Sostituire il file?".
  std::string dbDamage_, cardDamage_;
  std::array<int, 6> dbSortOrder_{};
  std::array<int, 6> cardSortOrder_{};
  std::optional<CardLocation> cardLocation_;
  int shownCard_ = -1;
  std::array<std::pair<int, int>, 2> highlighted_{{{-1, -1}, {-1, -1}}};
};

// Shows the window modally.
void ShowDatiClienti(ProgramState& state, QWidget* parent);

}  // namespace kvt
