// The main window's toolbar "Bar": 25 designed places (three of them
// separators) that the user may rearrange, remove and add back through the
// customise dialog or by dragging a button with Shift held. Clicks go out by
// key, and other windows switch buttons by designed index, so neither depends
// on where the user put a button. Each change saves the layout; each start
// shows the designed one.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QToolBar>

#include <array>

class QListWidget;
class QPushButton;

namespace kvt {

class Bar : public QToolBar {
  Q_OBJECT
 public:
  // `settingsFile`: where the layout is saved (ini format); empty = the
  // user's default settings of organisation "Barkvt", application
  // "Marvendokvt".
  explicit Bar(QWidget* parent = nullptr, const QString& settingsFile = {});

  static constexpr int kButtonCount = 25;  // designed indices 1..25
  static constexpr const char* kSeparator = "|";
  static constexpr const char* kLayoutValueName = "BarraStrumenti";

  static QString KeyOf(int index);      // "" for a separator or out of range
  static QString ToolTipOf(int index);  // "" for a separator or out of range
  static bool InitiallyEnabled(int index);
  static QStringList DesignedLayout();  // keys and "|" in designed order

  QAction* Button(int index) const;  // by designed index, wherever it is shown
  QAction* ButtonByKey(const QString& key) const;
  void SetButtonEnabled(int index, bool enabled);
  bool ButtonEnabled(int index) const;

  QStringList CurrentLayout() const;  // keys and "|" in the shown order
  // Shows the given keys in order ("|" a separator); unknown keys and
  // repeats are dropped. Emits Change().
  void SetLayout(const QStringList& keys);

  void Customize();  // the customise dialog, modal
  // Writes the shown layout under "BarraStrumenti"; a failed write is
  // silent: the bar keeps working as it is.
  void SaveToolbarLayout();

  QAction* CustomizeAction() const { return customizeAction_; }

 signals:
  void ButtonClick(const QString& key);
  void Change();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void actionEvent(QActionEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnTriggered(QAction* action);
  void ResetPointer();
  // Shift+drag of a button: where it lands in the layout.
  int LayoutPositionAt(const QPoint& barPos) const;
  void MoveShown(int from, int to);

  QString settingsFile_;
  std::array<QAction*, kButtonCount + 1> buttons_{};  // [0] unused, separators null
  QList<QAction*> separators_;                         // the separators now shown
  QAction* customizeAction_ = nullptr;
  QAction* dragged_ = nullptr;
};

// "Personalizza barra degli strumenti": every change applies to the bar at
// once (and so is saved); "Chiudi" only closes.
class BarCustomizeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BarCustomizeDialog(Bar* bar, QWidget* parent = nullptr);

  QListWidget* AvailableList() const { return available_; }
  QListWidget* BarList() const { return shown_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* UpButton() const { return up_; }
  QPushButton* DownButton() const { return down_; }
  QPushButton* ResetButton() const { return reset_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  void Fill(int currentShownRow);
  void UpdateButtons();
  void Apply(const QStringList& layout, int currentShownRow);
  void OnAdd();
  void OnRemove();
  void OnMove(int step);

  Bar* bar_;
  QListWidget* available_;
  QListWidget* shown_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* reset_;
  QPushButton* close_;
};

}  // namespace kvt
