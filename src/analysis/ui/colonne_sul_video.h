// The column viewer "Colonne sul video:": the columns of the system in use
// or of a columnar system kvt\<name>.cna as a list, with insertion,
// modification, deletion, sorting and saving, the capogiochi and a range of
// rows to highlight. Loads run on a worker thread; "Chiudi" and Esc stop
// them. The four analyses (win chart, distribution of signs, in-view
// scrutiny, win tables) are ViewerAnalyses (viewer_charts.h).
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analysis/column_viewer.h"

class QAbstractTableModel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace kvt {

struct ProgramState;
class FlexGrid;
class ViewerListModel;
class ColonneSulVideo;
class ViewerAnalyses;

// What the viewer asks of the rest of the program; every member may be left
// empty.
struct ViewerLinks {
  // Runs analysis command 3, 4, 9 or 10 in place of the viewer's own.
  std::function<void(ColonneSulVideo&, int command)> runAnalysis;
  // The columnar system picker: "<name>.cna", or nothing. Empty: the picker.
  std::function<std::optional<std::string>()> pickSystem;
  // The name prompt: FormArgument in and out. Empty: the prompt.
  std::function<void()> askName;
  // F1 and the help image. Empty: the shell's help.
  std::function<void()> openHelp;
};

class ColonneSulVideo : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 35;
  static constexpr int kTopSlot = 36;
  // Wide enough for the last bar of the distribution of signs.
  static constexpr int kWidthTwips = 11640;
  static constexpr int kMinHeightTwips = 5325;
  static constexpr int kCommandCount = 13;

  ColonneSulVideo(ProgramState& state, ViewerLinks links = {}, QWidget* parent = nullptr);
  ~ColonneSulVideo() override;

  // The command dispatcher (TastiColViveo_Click).
  void TastiColViveo_Click(int index);
  // "Inser." (0), the entry's "Inserisci" (1) and "Annulla" (2), "Stop"
  // (3), closing the chart (4), "Can." (5), "Evidenzia" (6).
  void Pron_Click(int index);
  ViewerAnalyses& Analyses() { return *analyses_; }

  // --- what the analyses and tests read ---
  const ViewerColumns& Columns() const { return columns_; }
  const std::string& ViewerSystemName() const { return viewerSystemName_; }
  const std::string& ViewerSystemTitle() const { return viewerSystemTitle_; }
  const ViewerPredictionValues& ViewerPrediction() const { return viewerPrediction_; }
  bool ColumnsChanged() const { return columnsChanged_; }
  bool Loading() const { return loading_; }
  bool EntryOpen() const { return entryMode_ != 0; }
  bool CompareWithCapogiochi() const { return compareWithCapogiochi_; }
  int CapogiochiCount() const { return capogiochiCount_; }
  ViewerResultMarks& ResultMarks() { return resultMarks_; }
  // The selection step: copies the selected rows (the whole list for a
  // single row) unless a kept result belongs to the same selection.
  bool CopySelectedColumns();
  const ViewerSelection& Selection() const { return selection_; }

  // The list as the grid addresses it: row 0 the header, rows from 1.
  QString CellText(int row, int col) const;
  int ListRows() const;  // rows below the header
  int Row() const;
  int RowSel() const;
  void SetRow(int row);
  void SetSelection(int row, int rowSel);
  int TopRow() const;
  // Brings the current row into view when it lies far from the top row.
  void ScrollCurrentRowIntoView();

  QPushButton* Command(int index) const { return commands_[static_cast<std::size_t>(index)]; }
  FlexGrid* NumberGrid() const { return msfcv_; }
  QTableView* List() const { return list_; }

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  friend class ViewerAnalyses;
  void BuildWindow();
  void BuildNumberGrid();
  void BuildWinTable();

  // loading
  void LoadCommand(bool systemInUse);
  void LoadSystemIntoViewer(const std::string& key);
  void ShowList();
  // editing
  void OpenEntry(bool modify);
  void DeleteSelectedRows();
  void SortSelectedRows();
  void ConfirmColumnEntry(int button);
  void ApplyNumberGridAction(int action);
  void RepaintNumberGrid();
  void PaintNumber(int n);
  void OnNumberKey(int keyAscii);
  void OnNumberClick();
  // saving
  void AskSaveViewerChanges();
  [[nodiscard]] bool SaveViewerColumns();
  void SaveAs();
  // closing
  void CloseCommand();
  void StopLoad();
  // capogiochi and range
  void ShowCapogiochi();
  void HideCapogiochiFrame();
  void ShowCapogiochiFrame();
  void SetCapogiochiVisible(bool visible);
  void RecountCapogiochi();
  void RefreshHighlightRange();
  void Highlight();
  void OnRangeEdited(int box);
  // commands and list
  void EnableCommands(bool enabled);
  void WriteHeader(bool withBlank);
  void OpenHelp();
  bool ShowsSystemInUse() const;

  ProgramState& s_;
  ViewerLinks links_;

  QTableView* list_ = nullptr;  // MSFlexGrid1
  ViewerListModel* model_ = nullptr;
  std::array<QPushButton*, kCommandCount> commands_{};  // TastiColViveo
  QGroupBox* framCV_ = nullptr;
  FlexGrid* msfcv_ = nullptr;
  QPushButton* pronInserisci_ = nullptr;  // Pron(1)
  QPushButton* pronAnnulla_ = nullptr;    // Pron(2)
  QPushButton* pronEvidenzia_ = nullptr;  // Pron(6)
  QGroupBox* frame1_ = nullptr;           // "Carica sistema"
  std::array<QLabel*, 2> loadLabels_{};   // Label1(0), Label1(1)
  QGroupBox* frame2_ = nullptr;           // "Distribuzione  vincite"
  FlexGrid* msflexGrid2_ = nullptr;
  QGroupBox* frame3_ = nullptr;           // capogiochi
  QCheckBox* check1_ = nullptr;
  QGroupBox* frame4_ = nullptr;           // "Evidenzia Colonne:"
  std::array<QLineEdit*, 2> range_{};     // TextColUsc(0) "Dalla:", (1) "Alla:"
  QToolButton* imageHelp_ = nullptr;

  ViewerColumns columns_;
  std::string viewerSystemName_;
  std::string viewerSystemTitle_;
  ViewerPredictionValues viewerPrediction_{};
  ViewerResultMarks resultMarks_;
  ViewerSelection selection_;
  bool columnsChanged_ = false;
  bool loading_ = false;
  bool busy_ = false;
  bool activated_ = false;
  bool closing_ = false;
  bool cancelPrompt_ = false;  // the save prompt was cancelled
  bool abortLoad_ = false;     // the load is to stop and the window to close
  ViewerLoadProgress* runningLoad_ = nullptr;
  int entryMode_ = 0;          // 1 modify, 2 insert
  int entryReturnButton_ = 0;
  std::array<bool, 56> entryMarks_{};
  int capogiochiCount_ = 0;
  bool compareWithCapogiochi_ = false;
  bool capogiochiVisible_ = false;
  bool rangeTyping_ = false;
  int pendingDone_ = -1;  // a close asked while an analysis counted
  std::unique_ptr<ViewerAnalyses> analyses_;
};

// Shows the viewer modally over `parent`.
void ShowColonneSulVideo(ProgramState& state, QWidget* parent, const ViewerLinks& links = {});

}  // namespace kvt
