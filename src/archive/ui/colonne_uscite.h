// The archive editor "ColonneUscite": the latest draws of the archive in use
// with their per-draw values, adding a draw after the latest and removing
// the latest, the statistics and value chart of a column, the save on
// closing and the hidden export of the download files (Ctrl+Alt+C).
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <array>

#include "archive/archive_editor.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kvt {

struct ProgramState;
class FlexGrid;

// The draw grid's rows computed on demand: model row r is grid row r + 1;
// the header row holds the column titles.
class DrawGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DrawGridModel(EditorArchive& archive, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void Reset();
  void Appended();
  void RemovedLast();
  // The text of grid cell (row 1.., col) as the statistics read it.
  std::string CellText(int gridRow, int col) const;

 private:
  EditorArchive& a_;
};

class ColonneUscite : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 55;
  static constexpr int kTopSlot = 56;

  ColonneUscite(ProgramState& state, QWidget* parent = nullptr);

  QTableView* MSFlexGrid6() const { return MSFlexGrid6_; }
  DrawGridModel* Model = nullptr;
  QGroupBox* Frame1() const { return Frame1_; }
  FlexGrid* MSFlexGrid1() const { return MSFlexGrid1_; }
  QGroupBox* FramGrande() const { return FramGrande_; }
  QLineEdit* TextNumUsc(std::size_t i) const { return TextNumUsc_[i]; }
  QLineEdit* TextNumCol(std::size_t i) const { return TextNumCol_[i]; }  // 1..5
  QPushButton* AggElim(std::size_t i) const { return AggElim_[i]; }
  QLabel* Label1() const { return Label1_; }
  QFrame* PictNome(std::size_t i) const { return PictNome_[i]; }
  QLabel* LabelTot(std::size_t i) const { return LabelTot_[i]; }
  QLabel* ImageHelp() const { return ImageHelp_; }

  int EditorRowCount() const { return static_cast<int>(archive_.rows.size()); }
  int DrawsChanged() const { return drawsChanged_; }
  const EditorArchive& Archive() const { return archive_; }
  std::array<std::int32_t, 6> ChartCounts() const { return valueCounts_; }
  std::array<int, 6> ChartHeights() const { return chartHeights_; }

  // The grid's current cell (grid row 1.., column) and selection end.
  void SetCurrentCell(int gridRow, int col);
  void SelectRows(int fromGridRow, int toGridRow, int col);
  int CurrentGridRow() const;
  int CurrentCol() const;

  void ExportDownloadFiles();
  void ShowColumnStatistics();
  // Archives found not whole before the window showed: a save asks before
  // it replaces them.
  void SetDamagedArchives(std::vector<EditorArchiveDamage> damaged) { damaged_ = std::move(damaged); }

 public slots:
  void reject() override;  // Annulla, Esc and the close box
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTableView* MSFlexGrid6_ = nullptr;
  QGroupBox* Frame1_ = nullptr;
  FlexGrid* MSFlexGrid1_ = nullptr;
  QGroupBox* FramGrande_ = nullptr;
  std::array<QLineEdit*, 3> TextNumUsc_{};
  std::array<QLineEdit*, 6> TextNumCol_{};  // 1..5
  std::array<QPushButton*, 4> AggElim_{};
  QLabel* Label1_ = nullptr;
  std::array<QFrame*, 6> PictNome_{};
  std::array<QLabel*, 13> LabelTot_{};
  QLabel* ImageHelp_ = nullptr;
  void AddDraw();
  void RemoveLatestDraw();
  void ShowArchiveCaption();
  void DrawValueChart(bool shown);
  void SortStatistics();
  int SelectionEndRow() const;
  void CurrentChanged();
  bool ConfirmClose();
  bool MayReplaceDamagedArchives();
  void ShowHelp();

  ProgramState& s_;
  EditorArchive archive_;
  int drawsChanged_ = 0;
  int ClosingWithOk = 0;
  int StatsColumn = -1;
  int StatsSortOrder = 0;
  std::array<std::int32_t, 6> valueCounts_{};
  std::array<int, 6> chartHeights_{};
  QFrame* chart_ = nullptr;
  bool closing_ = false;
  std::vector<EditorArchiveDamage> damaged_;
};

// Shows the editor modally. The caller recounts the working archive and the
// current delays afterwards, as after every archive window.
void OpenColonneUscite(ProgramState& state, QWidget* parent);

}  // namespace kvt
