// The universal calibration panel "Taratura Universale:" (PannelloCreazone):
// the shape view defines a user-defined slip's panel (a grid of up to 16 by
// 16 cells numbered in writing order around the blocked cells) and how many
// panels it carries; the calibration view "Imposta Stampa:" places the marks
// on the page with an on-screen preview of up to 600 marks, a print preview
// and a test print. Calibrations are opened, saved and saved under a name.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

#include "printing/universal_calibration.h"

class QComboBox;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

namespace kvt {

struct ProgramState;
class FlexGrid;
class PrinterSurface;
class PrintUi;
class frm_PrinterPreview;
class cPrinterPreview;

// The windows the panel opens: the calibration picker (ChosenFileName in and
// out) and the name prompt (FormArgument in and out).
struct PanelLinks {
  std::function<void()> openPicker;
  std::function<void()> askName;
};

class PannelloCreazone : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPreviewMarkers = 600;

  PannelloCreazone(ProgramState& state, PrinterSurface& printer, PrintUi& ui, PanelLinks links,
                   QWidget* parent = nullptr);
  ~PannelloCreazone() override;

  // Test hook: runs in place of the modal preview window of "Anteprima".
  using PreviewHook = std::function<void(frm_PrinterPreview&)>;
  static PreviewHook& TestPreviewHook();

  const UniversalCalibrationDocument& Document() const { return doc_; }
  bool CalibrationChanged() const { return changed_; }
  // Markers shown on the preview, and the label marker's place (page units).
  int VisibleMarkers() const;
  QPointF LabelMarkerPlace() const;
  // The pages of the last "Anteprima" or "Prova Stampa".
  int LastTestPages() const { return lastTestPages_; }

  FlexGrid* MSFlStampa() const { return grid_; }
  QRadioButton* OptPannelli(int i) const { return optPannelli_[static_cast<std::size_t>(i)]; }
  QRadioButton* OptRighe(int i) const { return optRighe_[static_cast<std::size_t>(i)]; }
  QRadioButton* OptVerOri(int i) const { return optVerOri_[static_cast<std::size_t>(i)]; }
  QRadioButton* OptScrittaN(int i) const { return optScrittaN_[static_cast<std::size_t>(i)]; }
  QComboBox* CombNumeri() const { return combNumeri_; }
  QPushButton* TastiColViveo(int i) const { return tastiColViveo_[static_cast<std::size_t>(i)]; }
  QPushButton* CommOkAnn(int i) const { return commOkAnn_[static_cast<std::size_t>(i)]; }
  QGroupBox* Frame2() const { return frame2_; }
  QLabel* LabFinestre(int i) const { return labFinestre_[static_cast<std::size_t>(i)]; }
  QPushButton* ComPosStampa(int i) const { return comPosStampa_[static_cast<std::size_t>(i)]; }
  QPushButton* ComSpazAB(int i) const { return comSpazAB_[static_cast<std::size_t>(i)]; }
  QSlider* Slider1(int i) const { return slider1_[static_cast<std::size_t>(i)]; }

  // A click on grid cell (row, column): it becomes current and is toggled.
  void ClickCell(int row, int column);

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildShapeView();
  void BuildCalibrationView();
  void SetCaption();
  void DisplayValues();
  void ApplyShape();
  void NumberGrid();
  void ToggleCurrentCell();
  void PaintBlockedCells();
  void ComputeShape();
  void OnOrientation(int index);
  void SetDirectionCaptions();
  void ResetShape();
  void SwitchViews();
  int AskSave();
  void OpenCalibration();
  // False (told) when the calibration could not be written: it stays shown
  // and changed.
  void ReadCalibrationFile();  // the calibration file, told when it does not read whole
  bool SaveCalibration();
  void SaveCalibrationAs();
  void OnOk();
  void RedrawPreview();
  void OnValueButton(bool positionButton, int index);
  void OnSlider(int index, int value);
  void ResetValues();
  void TestPrint(bool toPrinter);
  void MarkChanged() { changed_ = true; }
  void ReleasePreview();

  ProgramState& s_;
  PrinterSurface& printer_;
  PrintUi& ui_;
  PanelLinks links_;
  UniversalCalibrationDocument doc_;
  bool changed_ = false;
  std::string calibrationDamage_;  // why the calibration's file did not read whole (empty when it did)
  std::string shapeDamage_;        // the same for the panel's shape file (.txr)
  std::string optionsDamage_;      // the same for zemo\variestampa.txt, which its save writes too
  bool loadingShape_ = false;
  bool displaying_ = false;
  bool calibrationView_ = false;
  int lastTestPages_ = 0;
  std::unique_ptr<frm_PrinterPreview> preview_;
  std::shared_ptr<cPrinterPreview> device_;

  FlexGrid* grid_ = nullptr;
  std::array<QGroupBox*, 4> fram_{};
  std::array<QRadioButton*, 10> optPannelli_{};
  std::array<QRadioButton*, 7> optRighe_{};
  std::array<QRadioButton*, 2> optVerOri_{};
  std::array<QRadioButton*, 2> optScrittaN_{};
  QComboBox* combNumeri_ = nullptr;
  QLabel* label2_ = nullptr;
  std::array<QPushButton*, 3> tastiColViveo_{};
  std::array<QPushButton*, 7> commOkAnn_{};
  QToolButton* imageHelp_ = nullptr;

  QGroupBox* frame2_ = nullptr;
  std::array<QLabel*, 9> labFinestre_{};
  std::array<QPushButton*, 5> comPosStampa_{};
  std::array<QPushButton*, 16> comSpazAB_{};
  std::array<QSlider*, 5> slider1_{};
  QGraphicsView* picture_ = nullptr;
  QGraphicsScene* scene_ = nullptr;
  std::array<QGraphicsRectItem*, kPreviewMarkers + 1> shap1_{};
  QGraphicsSimpleTextItem* imageNome_ = nullptr;
};

// Shows the panel modally on the slip printer.
void ShowPannelloCreazone(ProgramState& state, QWidget* parent, PanelLinks links);

}  // namespace kvt
