// The system settings dialog "Imposta sistema:": how the current system is
// developed (integral, reduced with a guarantee and a coverage percentage, a
// minimum difference between columns, orthogonal) and the program options
// kept in zemo\varie.csv. Only "OK" writes the settings.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "core/numeric.h"
#include "core/state/basic_types.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kvt {

struct ProgramState;
class Pronostico;

class Sviluppatore : public QDialog {
  Q_OBJECT
 public:
  // `board` receives the guarantee labels and the contest number; may be null.
  Sviluppatore(ProgramState& state, Pronostico* board, QWidget* parent = nullptr);
  ~Sviluppatore() override;

  // Read-backs for tests.
  bool ConfirmedWithOk() const { return confirmedWithOk_; }
  bool SettingsChanged() const { return settingsChanged_; }

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void Open();
  void SelectReductionOption(int index);
  void ShowReductionOption();
  void ApplyMiscSettings();
  void OnCheck1(bool ticked);
  void OnCheck2(bool ticked);
  void OnCheck3(bool ticked);
  void OnCheck8(bool ticked);
  void OnHScroll(int value);
  void OnText1(const QString& text);
  void OnVScroll(int value);
  void OnContestChanged();
  void ChangePrice(int tenths);
  void ShowPrice();
  void SetOptionsEnabled(bool enabled);
  void SetBoardCounter(int index, const std::string& text);

  ProgramState& s_;
  Pronostico* board_;

  std::array<QRadioButton*, 5> option1_{};
  QLineEdit* text1_ = nullptr;
  QScrollBar* hScroll1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QLineEdit* texMR_ = nullptr;
  QScrollBar* vScroll1_ = nullptr;
  QCheckBox* check3_ = nullptr;
  QComboBox* combs_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QCheckBox* check4_ = nullptr;
  QCheckBox* check5_ = nullptr;
  QCheckBox* check7_ = nullptr;
  QCheckBox* check8_ = nullptr;
  std::array<QRadioButton*, 2> option2_{};
  QRadioButton* optImmediato_ = nullptr;
  QLineEdit* texNumConcorso_ = nullptr;
  QPushButton* cmdCosto_ = nullptr;
  std::array<QRadioButton*, 3> optItaEst_{};

  // Form variables of one opening.
  bool confirmedWithOk_ = false;
  bool settingsChanged_ = false;
  Long chosenReductionFactor_ = 1;
  Long differenceValue_ = 5;
  Long viewFlag_ = 0;
  Long immediateFlag_ = 0;
  float typedPercent_ = 0;
  std::string contestText_;
  bool text1FromSlider_ = false;
  bool closing_ = false;
  // Working copies.
  Byte shuffle_ = 0;
  Currency price_;
  Long saveColumns_ = 0;
  Byte notifyAtEnd_ = 0;
  Byte notifySound_ = 0;
  Byte recalcMode_ = 1;
  Byte recalcModeBefore_ = 1;
  Byte immediateRecount_ = 0;
  std::int16_t slipType_ = 0;
};

}  // namespace kvt
