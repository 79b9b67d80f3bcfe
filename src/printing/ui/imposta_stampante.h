// The slip calibration windows "Taratura Schedine:": ImpostaStampante for the
// single-play slip and ImpostaStampante5 for the five-play slip. The user
// moves the slip model over the picture of the slip with the value buttons
// and sliders, prints test slips until the marks fall into the cells, and
// keeps the calibration with "OK". Alignment, discrepancy, slip printer and
// the positions of a test print take effect at once, whatever the closing.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

#include "printing/slip_calibration.h"
#include "printing/slip_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;

namespace kvt {

struct ProgramState;
class PrinterSurface;
class PrintUi;
class SlipPicture;
class frm_PrinterPreview;
class cPrinterPreview;

class ImpostaStampante : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 101;
  static constexpr int kTopSlot = 102;

  ImpostaStampante(ProgramState& state, PrinterSurface& printer, PrintUi& ui, bool fivePlay = false,
                   QWidget* parent = nullptr);
  ~ImpostaStampante() override;

  // Test hook: runs in place of the modal preview window of a test print.
  using PreviewHook = std::function<void(frm_PrinterPreview&)>;
  static PreviewHook& TestPreviewHook();

  bool FivePlay() const { return five_; }
  const SlipCalibrationValues& Values() const { return v_; }
  const SlipModel& Model() const { return model_; }
  SlipPicture* Picture1() const { return picture_; }

  QRadioButton* OptionStASC(int i) const { return optionStASC_[static_cast<std::size_t>(i)]; }
  QRadioButton* ConInkTar(int i) const { return conInkTar_[static_cast<std::size_t>(i)]; }
  QSlider* Slider1(int i) const { return slider1_[static_cast<std::size_t>(i)]; }
  QLabel* LabFinestre(int i) const { return labFinestre_[static_cast<std::size_t>(i)]; }
  QPushButton* ComPosStampa(int i) const { return comPosStampa_[static_cast<std::size_t>(i)]; }
  QPushButton* ComSpazAB(int i) const { return comSpazAB_[static_cast<std::size_t>(i)]; }
  QPushButton* CommChiudi(int i) const { return commChiudi_[static_cast<std::size_t>(i)]; }
  QComboBox* Combo1() const { return combo1_; }
  QPushButton* ComPropieta() const { return comPropieta_; }
  // Five-play only (nullptr otherwise).
  QScrollBar* Scro11(int i) const { return scro11_[static_cast<std::size_t>(i)]; }
  QLabel* LabP1(int i) const { return labP1_[static_cast<std::size_t>(i)]; }

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void LoadCalibration();
  // False (told) when a file of the calibration could not be written.
  bool SaveCalibration();
  void PlaceCommentSample();
  void StartTestDocument();
  void FillPrinterList();
  void TestPrint(bool toPrinter);
  void SetDefaults();
  void OnSlider(int index, int value);
  void OnScroll(int index, int value);
  void OnPosition(int index);
  void OnDistance(int index);
  void OnSampleChoice();
  void ShowPicture();
  SlipModelValues ModelInput() const;
  void ReleasePreview();

  ProgramState& s_;
  PrinterSurface& printer_;
  PrintUi& ui_;
  bool five_;
  SlipCalibrationValues v_;
  std::array<int, 12> playOffsets_{};
  bool defaultsRequested_ = false;
  // Why the calibration file did not read whole when read (empty when it
  // did): it is replaced only after "Sostituire il file?".
  std::string calibrationDamage_;
  std::string optionsDamage_;  // why zemo\variestampa.txt did not read whole (empty when it did)
  SlipModel model_;
  std::unique_ptr<frm_PrinterPreview> preview_;
  std::shared_ptr<cPrinterPreview> device_;

  SlipPicture* picture_ = nullptr;
  std::array<QRadioButton*, 2> optionStASC_{};
  std::array<QRadioButton*, 2> conInkTar_{};
  std::array<QSlider*, 6> slider1_{};
  std::array<QLabel*, 7> labFinestre_{};
  std::array<QPushButton*, 5> comPosStampa_{};
  std::array<QPushButton*, 9> comSpazAB_{};
  std::array<QPushButton*, 5> commChiudi_{};
  QComboBox* combo1_ = nullptr;
  QPushButton* comPropieta_ = nullptr;
  std::array<QScrollBar*, 11> scro11_{};
  std::array<QLabel*, 11> labP1_{};
};

// The five-play slip's window.
class ImpostaStampante5 : public ImpostaStampante {
  Q_OBJECT
 public:
  ImpostaStampante5(ProgramState& state, PrinterSurface& printer, PrintUi& ui, QWidget* parent = nullptr)
      : ImpostaStampante(state, printer, ui, true, parent) {}
};

// Shows the window of the slip modally on the slip printer.
void ShowImpostaStampante(ProgramState& state, QWidget* parent, bool fivePlay);

}  // namespace kvt
