// "Elimina Colonne:" (ColonneFiltroElimona) and "Sostituzione di Segni:"
// (ColonneFiltroCambia): delete the filter columns of a range of rows, or
// replace one number by another in them. Both serve both filter-column
// editors and change only the opener's rows; the opener re-reads them.
#pragma once

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QScrollBar;
class QPushButton;

namespace kvt {

class FilterColumnList;
struct ProgramState;

// The dialog frame both share: the range boxes "Da:" and "A:" with their
// scroll bars, "OK" and the cancel button.
class FilterRangeDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 13;
  static constexpr int kTopSlot = 14;

  QLineEdit* TextColUsc(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
  QScrollBar* Scrol1(int i) const { return bars_[static_cast<std::size_t>(i)]; }
  QPushButton* Command1(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
  int RangeMaximum() const { return rangeMaximum_; }
  QGroupBox* RangeFrame() const { return frame_; }

 protected:
  // `count`: the filter columns the opener hands in.
  FilterRangeDialog(ProgramState& state, FilterColumnList& rows, int count, const char* caption,
                    const char* frameCaption, const char* cancelCaption, QWidget* parent);
  ~FilterRangeDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;
  // OK with the range read (first..last, both at least 1).
  virtual void Perform(int first, int last) = 0;
  // OK is not taken (the replace boxes are not usable): the window stays.
  virtual bool Ready() const { return true; }
  // False: OK performs without a range (Perform(0, 0)).
  virtual bool NeedsRange() const { return true; }
  // True after Perform: the window stays open.
  virtual bool StaysOpenAfterOk() const { return false; }
  // The range boxes and bars reach 0..maximum from now on.
  void SetRangeMaximum(int maximum);
  // The OK and cancel buttons at `buttonsTop`; the window `width` x `height`.
  void PlaceButtons(int buttonsTop, int width, int height);

  ProgramState& state_;
  FilterColumnList& rows_;
  int count_;

 private:
  void BoxEdited(int i);
  void Ok();

  int rangeMaximum_;
  QGroupBox* frame_ = nullptr;
  std::array<QLineEdit*, 2> boxes_{};
  std::array<QScrollBar*, 2> bars_{};
  std::array<QPushButton*, 2> buttons_{};
  bool syncing_ = false;
};

class ColonneFiltroElimona : public FilterRangeDialog {
  Q_OBJECT
 public:
  ColonneFiltroElimona(ProgramState& state, FilterColumnList& rows, int count, QWidget* parent = nullptr);

 private:
  void Perform(int first, int last) override;
};

class ColonneFiltroCambia : public FilterRangeDialog {
  Q_OBJECT
 public:
  ColonneFiltroCambia(ProgramState& state, FilterColumnList& rows, int count, QWidget* parent = nullptr);

  QLineEdit* TexPicche() const { return search_; }
  QLineEdit* TexPiccheDue() const { return replacement_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Perform(int first, int last) override;
  bool Ready() const override;

  QLineEdit* search_ = nullptr;
  QLineEdit* replacement_ = nullptr;
};

// Shows the delete (replace false) or the replace dialog modally over the
// opener's rows, `count` of them filter columns.
void RunRangeDialog(ProgramState& state, FilterColumnList& rows, int count, bool replace, QWidget* parent);

}  // namespace kvt
