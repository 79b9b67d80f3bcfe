// The preview windows of the metafile print device: "Anteprima di Stampa:"
// (general, with the printer choice) and its twin "Anteprima Tabulato:" for
// the listing. Each owns the device its callers record into.
#pragma once

#include <QDialog>
#include <QImage>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "printing/meta_page.h"
#include "printing/printer_preview.h"

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolBar;

namespace kvt {

struct ProgramState;
class PrinterSurface;
class PrintUi;

// The page picture: keeps the image of the page last shown.
class MetaPagePicture : public QWidget, public MetaPageView {
 public:
  explicit MetaPagePicture(QWidget* parent);
  void ShowMetaPage(const MetaPage& page) override;
  const QImage& image() const { return image_; }
  // Where the printable area lies on the sheet, in millimetres: the picture
  // shows the whole sheet and the page inside it as it prints.
  void SetSheet(double paperWidthMm, double paperHeightMm, const QRectF& printableMm);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage image_;
  double paperWidthMm_ = 0, paperHeightMm_ = 0;
  QRectF printableMm_;
};

class MetafilePreviewWindow : public QDialog {
  Q_OBJECT
 public:
  // kind 0: the general window; 1: the listing's twin.
  MetafilePreviewWindow(int kind, PrinterSurface& printer, PrintUi& ui, ProgramState& state,
                        QWidget* parent = nullptr);
  ~MetafilePreviewWindow() override;

  // The window's device, made on first use and released when the window closes.
  std::shared_ptr<cPrinterPreview> Device();
  // Where the current system came from; "Cedolina" becomes "Stampato" when
  // every page is printed. Not set: nothing changes.
  void SetSystemOriginTag(std::string* tag) { systemOriginTag_ = tag; }

  void BarClick(const QString& key);
  QAction* Button(const QString& key) const;
  int ZoomPercent() const { return zoomPercent_; }
  void LayoutPage();

  QToolBar* Bar() const { return Bar_; }
  QLineEdit* Text1() const { return Text1_; }
  QLineEdit* Text2() const { return Text2_; }
  QComboBox* Combo1() const { return Combo1_; }  // general window only
  QLineEdit* Text3() const { return Text3_; }
  MetaPagePicture* PCT() const { return PCT_; }
  QScrollBar* HS() const { return HS_; }
  QScrollBar* VS() const { return VS_; }
  QFrame* shape_Rettangolo() const { return shape_Rettangolo_; }
  QPushButton* Command1() const { return Command1_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QToolBar* Bar_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QComboBox* Combo1_ = nullptr;  // general window only
  QLineEdit* Text3_ = nullptr;
  MetaPagePicture* PCT_ = nullptr;
  QScrollArea* pageArea_ = nullptr;
  QScrollBar* HS_ = nullptr;
  QScrollBar* VS_ = nullptr;
  QFrame* shape_Rettangolo_ = nullptr;
  QPushButton* Command1_ = nullptr;
  struct BarRange {
    int min = 0, max = 0;
  };
  void FillPrinterList();
  void ResizeLayout();
  void PlacePage();
  void UpdateBoxes();
  double TwipsPerPixel() const;
  int ScrollValue(const QScrollBar* bar, const BarRange& r) const;
  void SetRange(QScrollBar* bar, BarRange& r, double min, double max, double small, double large);

  int kind_;
  PrinterSurface& printer_;
  PrintUi& ui_;
  ProgramState& state_;
  std::shared_ptr<cPrinterPreview> device_;
  std::string* systemOriginTag_ = nullptr;
  std::map<QString, QAction*> buttons_;
  int zoomPercent_ = 100;
  double pctWidthTw_ = 0, pctHeightTw_ = 0;
  BarRange hsRange_, vsRange_;
  bool shownOnce_ = false;
};

class frm_PrinterPreview : public MetafilePreviewWindow {
  Q_OBJECT
 public:
  frm_PrinterPreview(PrinterSurface& printer, PrintUi& ui, ProgramState& state, QWidget* parent = nullptr)
      : MetafilePreviewWindow(0, printer, ui, state, parent) {}
  std::shared_ptr<cPrinterPreview> Preview() { return Device(); }
};

class Frm_P2 : public MetafilePreviewWindow {
  Q_OBJECT
 public:
  Frm_P2(PrinterSurface& printer, PrintUi& ui, ProgramState& state, QWidget* parent = nullptr)
      : MetafilePreviewWindow(1, printer, ui, state, parent) {}
  std::shared_ptr<cPrinterPreview> Preview2() { return Device(); }
};

}  // namespace kvt
