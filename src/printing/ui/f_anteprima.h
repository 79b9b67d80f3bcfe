// "Anteprima di stampa": the preview window of a document recorded by the
// page-recording print device. One page at a time, replayed at a zoom, with
// paging, dragging, fit, grid, page deletion, printer change and printing.
#pragma once

#include <QDialog>

#include <map>
#include <memory>

#include "printing/ui/painter_player.h"

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace kvt {

class EasyPrint;
class PrintUi;

// The page picture: shows the image of the preview surface.
class PagePicture : public QWidget {
  Q_OBJECT
 public:
  // The image is borrowed: it must stay at the same address for as long as the widget can be
  // painted.
  PagePicture(const QImage* image, QWidget* parent);
 signals:
  // The mouse is passed on as signals in screen coordinates; the window decides what a drag does
  // and which button starts it.
  void pressed(QPoint globalPos, Qt::MouseButton button);
  void moved(QPoint globalPos);
  void released();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  const QImage* image_;
};

class F_Anteprima : public QDialog {
  Q_OBJECT
 public:
  explicit F_Anteprima(PrintUi& ui, QWidget* parent = nullptr);
  ~F_Anteprima() override;

  // Must come before ShowFirstPage: until a document is set, drawing and toolbar clicks return at
  // once.
  void Init(EasyPrint& cEasy);
  void ShowFirstPage();
  void VisualizzaPagina();
  void StampaConSelezione();
  void GestioneLimitiScroll();
  void DisegnaGriglia();

  // The toolbar's click, by the button's key.
  void ToolbarClick(const QString& key);
  // Null for a key that no toolbar button has.
  QAction* Button(const QString& key) const;
  int CurrentPage() const { return currentPage_; }
  int Zoom() const;
  const ImageSurface& Surface() const { return *surface_; }

  QToolBar* Toolbar1() const { return Toolbar1_; }
  QLineEdit* Text1() const { return Text1_; }
  QLineEdit* TxtPag() const { return TxtPag_; }
  QComboBox* CmbZoom() const { return CmbZoom_; }
  QComboBox* CmbPrinter() const { return CmbPrinter_; }
  QWidget* PicContainer() const { return PicContainer_; }
  PagePicture* PicPrinter() const { return PicPrinter_; }
  QFrame* Ombra(std::size_t i) const { return Ombra_[i]; }
  QFrame* LineX() const { return LineX_; }
  QFrame* LineY() const { return LineY_; }
  QScrollBar* VScroll1() const { return VScroll1_; }
  QScrollBar* HScroll1() const { return HScroll1_; }
  QPushButton* Command1() const { return Command1_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  QFrame* Ombra_[2]{};
  QToolBar* Toolbar1_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QLineEdit* TxtPag_ = nullptr;
  QComboBox* CmbZoom_ = nullptr;
  QComboBox* CmbPrinter_ = nullptr;
  QWidget* PicContainer_ = nullptr;
  PagePicture* PicPrinter_ = nullptr;
  QFrame* LineX_ = nullptr;
  QFrame* LineY_ = nullptr;
  QScrollBar* VScroll1_ = nullptr;
  QScrollBar* HScroll1_ = nullptr;
  QPushButton* Command1_ = nullptr;
  // The settings carried from one printer to the next. MemImpParamPrinter fills them by position,
  // so the order of the fields must match its list.
  struct PrinterSettings {
    int orientation = 1, paperSize = 9, copies = 1, quality = -4, colorMode = 1;
  };
  void Layout();
  void PageSizing();
  void PlacePicture();
  void CmbZoomClick();
  void CmbPrinterClick();
  void Adatta();
  void Elimina();
  void MemImpParamPrinter(bool remember);
  void PrinterChange();
  void ShowPrinter();
  void TypedPage();
  void UpdateEnabled();
  double PxPerMm() const;

  PrintUi& ui_;
  // Not owned; null until Init.
  EasyPrint* doc_ = nullptr;
  // The picture widget points to this surface's image, so the surface is made once and resized,
  // not replaced.
  std::unique_ptr<ImageSurface> surface_;
  std::map<QString, QAction*> buttons_;
  // Counts from 1; 0 means that no page is shown.
  int currentPage_ = 0;
  // Passed to the page replay and to printing alike; "Margini" sets both to 0.
  int nOffX_ = 0, nOffY_ = 0;
  // Where the unscrolled page rests in the page area, in millimetres; at least 10, the border.
  int restLeft_ = 10, restTop_ = 10;
  // Set while code changes the combo boxes, so that their signals do not act as a user's choice.
  bool fillingZoom_ = false;
  bool fillingPrinters_ = false;
  bool dragging_ = false;
  // Pointer position in screen pixels at the press; the two scroll values below are in
  // millimetres.
  QPoint dragStart_;
  int dragH_ = 0, dragV_ = 0;
  PrinterSettings remembered_;
};

}  // namespace kvt
