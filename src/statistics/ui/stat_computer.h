// "Pronostico statistico:" (`StatComputer`): the prediction changed at
// random or by the frequency bands of the working archive, fixed numbers
// kept; with "Calcolo Immediato:" on the system is developed again after
// each change, its progress shown in the window.
#pragma once

#include <QDialog>
#include <array>

#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/engine/recount_controller.h"
#include "statistics/ui/statistics_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace kvt {

class StatComputer : public QDialog, public RecountClient {
  Q_OBJECT
 public:
  StatComputer(ProgramState& state, StatisticsLinks links, QWidget* parent = nullptr);
  ~StatComputer() override;

  QPushButton* CommComputer(int i) const { return commComputer_[static_cast<std::size_t>(i)]; }
  QPushButton* CommPron() const { return commPron_; }
  QSlider* Slider1(int i) const { return slider_[static_cast<std::size_t>(i - 1)]; }
  QLabel* LabelPro(int i) const { return labelPro_[static_cast<std::size_t>(i - 1)]; }
  QLineEdit* TexNumComp() const { return texNumComp_; }
  QLabel* LabSegno() const { return progress_.labSegno; }
  QWidget* FramSviluppo() const;
  int RequestedCount() const { return requested_; }
  int InPlayCount() const { return inPlay_; }

  void CommComputer_Click(int index);
  void CommPron_Click();

  // RecountClient
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SliderChanged();
  void NumberTyped();
  void NumberLeft();
  void ApplyChoice(const std::array<std::uint8_t, 56>& choice);
  void RecountIfImmediate();
  // False while a recount runs (it is asked to stop); else keeps the place.
  bool MayClose();

  ProgramState& s_;
  StatisticsLinks links_;
  int requested_ = 0;
  int inPlay_ = 0;
  bool predictionChanged_ = false;
  bool liveRecount_ = false;
  bool typing_ = false;
  bool placed_ = false;

  QGroupBox* framStatistico_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  std::array<QPushButton*, 5> commComputer_{};
  QPushButton* commPron_ = nullptr;
  std::array<QSlider*, 3> slider_{};
  std::array<QLabel*, 3> labelPro_{};
  QLineEdit* texNumComp_ = nullptr;
  RecountProgressFrame progress_;
};

// Shows the window modally.
void ShowStatComputer(ProgramState& state, StatisticsLinks links, QWidget* parent);

}  // namespace kvt
