/*
 * Replays one recorded page at a time onto an image and shows it inside a scrolled area measured
 * in millimetres. Init attaches the image surface to the document and fills the boxes;
 * ShowFirstPage then brings up page 1. Toolbar keys, the zoom box, the printer box and the typed
 * page number change the current page, the scale or the printer, and end in VisualizzaPagina,
 * which redraws from that state. A change of scale runs PageSizing first, then
 * GestioneLimitiScroll, because the scroll ranges are worked out from the new page size.
 * PlacePicture turns scroll values into pixel positions.
 */
#include "printing/ui/f_anteprima.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "core/numeric.h"
#include "printing/easy_print.h"
#include "printing/printer_choice.h"
#include "printing/ui/f_sel_pagine.h"
#include "printing/ui/per_anteprima.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"

namespace kvt {

namespace {

// Sets the Window colour and turns on autofill, without which a plain child widget would not paint
// that colour.
void SetBackground(QWidget* w, std::uint32_t bgr) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ToQColor(bgr));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

}  // namespace

// ---- page picture -------------------------------------------------------------

PagePicture::PagePicture(const QImage* image, QWidget* parent) : QWidget(parent), image_(image) {
  setCursor(Qt::OpenHandCursor);
}

// The image is read again through the pointer at each paint, so a redrawn or resized surface needs
// no new widget, just an update().
void PagePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), *image_);
}

// Positions go out in screen coordinates because a drag moves this very widget: local coordinates
// would shift along with it and spoil the distance measured from the press.
void PagePicture::mousePressEvent(QMouseEvent* e) { emit pressed(e->globalPosition().toPoint(), e->button()); }
void PagePicture::mouseMoveEvent(QMouseEvent* e) { emit moved(e->globalPosition().toPoint()); }
void PagePicture::mouseReleaseEvent(QMouseEvent*) { emit released(); }

// ---- window ----------------------------------------------------------------------

F_Anteprima::F_Anteprima(PrintUi& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setWindowTitle("Anteprima di stampa");
  setObjectName("F_Anteprima");
  // The surface has to exist before PicPrinter_ is made, which keeps the address of its image. A
  // reported resolution of 0 falls back to 96 dots per inch.
  surface_ = std::make_unique<ImageSurface>(QtFontMeasurer::Shared(), logicalDpiX() > 0 ? logicalDpiX() : 96);

  PicContainer_ = new QWidget(this);
  PicContainer_->setObjectName("PicContainer");
  // The page holds the focus at opening, where the keys of the commands
  // below reach their buttons (a box would keep Home and End).
  PicContainer_->setFocusPolicy(Qt::StrongFocus);
  Ombra_[0] = new QFrame(PicContainer_);
  Ombra_[1] = new QFrame(PicContainer_);
  for (QFrame* o : Ombra_) SetBackground(o, 0x404040);
  Ombra_[0]->setObjectName("Ombra0");
  Ombra_[1]->setObjectName("Ombra1");
  PicPrinter_ = new PagePicture(&surface_->image(), PicContainer_);
  PicPrinter_->setObjectName("PicPrinter");
  LineX_ = new QFrame(PicPrinter_);
  LineY_ = new QFrame(PicPrinter_);
  LineX_->hide();
  LineY_->hide();

  Toolbar1_ = new QToolBar(this);
  Toolbar1_->setObjectName("Toolbar1");
  Toolbar1_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The key serves three times: as object name, as index in buttons_ and as the text ToolbarClick
  // compares. It is captured by value because the local reference is gone when the click arrives.
  // A new button therefore needs a branch in ToolbarClick, where an unknown key does nothing.
  auto add = [&](const QString& key, const QString& label, const QString& hint, const QKeySequence& keys = {}) {
    QAction* a = Toolbar1_->addAction(label);
    a->setToolTip(hint);
    a->setObjectName(key);
    buttons_[key] = a;
    connect(a, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
    ReachByKeys(Toolbar1_, a, keys);
    return a;
  };
  add("Stampa", "Stampa", "  Stampa  ", QKeySequence(Qt::CTRL | Qt::Key_P));
  add("PaginaCorrente", "Pagina", "  Stampa pagina Corrente  ", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  Toolbar1_->addSeparator();
  add("Prima", "|<", "  Prima Pagina  ", QKeySequence(Qt::Key_Home));
  add("Indietro", "<", "Indietro", QKeySequence(Qt::Key_PageUp));
  auto* boxes = new QWidget(Toolbar1_);
  auto* boxLayout = new QVBoxLayout(boxes);
  boxLayout->setContentsMargins(2, 0, 2, 0);
  boxLayout->setSpacing(1);
  Text1_ = new QLineEdit("0", boxes);
  Text1_->setObjectName("Text1");
  Text1_->setReadOnly(true);
  TxtPag_ = new QLineEdit("0", boxes);
  TxtPag_->setObjectName("TxtPag");
  for (QLineEdit* t : {Text1_, TxtPag_}) {
    t->setFixedWidth(48);
    t->setAlignment(Qt::AlignCenter);
    boxLayout->addWidget(t);
  }
  TxtPag_->installEventFilter(this);
  MarkWholeNumberBox(TxtPag_);
  Toolbar1_->addWidget(boxes);
  add("Avanti", ">", "Avanti", QKeySequence(Qt::Key_PageDown));
  add("Ultima", ">|", "Ultima pagina", QKeySequence(Qt::Key_End));
  Toolbar1_->addSeparator();
  add("Adatta", "Adatta", "Adatta dimensione");
  add("Zoom", "100%", "Zoom al 100 %");
  CmbZoom_ = new QComboBox(Toolbar1_);
  CmbZoom_->setObjectName("CmbZoom");
  Toolbar1_->addWidget(CmbZoom_);
  add("Elimina", "Elimina", "Elimina pagina");
  add("Griglia", "Griglia", "Griglia")->setCheckable(true);
  add("Margini", "Margini", "Reimposta margini");
  Toolbar1_->addSeparator();
  CmbPrinter_ = new QComboBox(Toolbar1_);
  CmbPrinter_->setObjectName("CmbPrinter");
  CmbPrinter_->setMinimumContentsLength(16);
  Toolbar1_->addWidget(CmbPrinter_);
  add("ShowPrinter", "Stampante", "Apri finestra selezione stampante");
  add("Chiudi", "Chiudi", "  Chiudi Finestra  ", QKeySequence(Qt::Key_Escape));

  VScroll1_ = new QScrollBar(Qt::Vertical, this);
  VScroll1_->setObjectName("VScroll1");
  HScroll1_ = new QScrollBar(Qt::Horizontal, this);
  HScroll1_->setObjectName("HScroll1");
  Command1_ = new QPushButton("Command1", this);
  Command1_->setObjectName("Command1");
  Command1_->hide();  // Esc closes the window as this cancel button does
  connect(Command1_, &QPushButton::clicked, this, &QDialog::close);

  // Clearing and filling a combo box also changes its current index. The flag keeps those changes
  // from redrawing the page while Init or PrinterChange is still at work.
  connect(CmbZoom_, &QComboBox::currentIndexChanged, this, [this] {
    if (!fillingZoom_) CmbZoomClick();
  });
  connect(CmbPrinter_, &QComboBox::currentIndexChanged, this, [this] {
    if (!fillingPrinters_) CmbPrinterClick();
  });
  // During a drag the move handler sets both bars and then places the page once itself, so the
  // bars' own signals are ignored until the button is released.
  auto scrolled = [this] {
    if (!dragging_) PlacePicture();
  };
  connect(VScroll1_, &QScrollBar::valueChanged, this, scrolled);
  connect(HScroll1_, &QScrollBar::valueChanged, this, scrolled);

  // Remembers the pointer and both scroll values at the press; the moves that follow are measured
  // from these, not from the previous move, so rounding does not add up.
  connect(PicPrinter_, &PagePicture::pressed, this, [this](QPoint pos, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    dragStart_ = pos;
    dragH_ = HScroll1_->value();
    dragV_ = VScroll1_->value();
    PicPrinter_->setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
  });
  connect(PicPrinter_, &PagePicture::moved, this, [this](QPoint pos) {
    if (!dragging_) return;
    // Pixels become whole millimetres, the unit of the scroll bars. At 96 dots per inch a
    // millimetre is about 3.78 pixels, so a pull of 38 pixels to the left gives dx = 10 and
    // scrolls 10 mm to the right.
    const int dx = static_cast<int>(RoundHalfEven((dragStart_.x() - pos.x()) / PxPerMm()));
    const int dy = static_cast<int>(RoundHalfEven((dragStart_.y() - pos.y()) / PxPerMm()));
    // A step past either end is dropped, not clamped: with a maximum of 117 and a start of 115, dx
    // = 5 leaves the bar at the last value it accepted. The two directions are tested apart, so
    // one can go on when the other is at its end.
    if (dragH_ + dx >= 0 && dragH_ + dx <= HScroll1_->maximum()) HScroll1_->setValue(dragH_ + dx);
    if (dragV_ + dy >= 0 && dragV_ + dy <= VScroll1_->maximum()) VScroll1_->setValue(dragV_ + dy);
    PlacePicture();
  });
  connect(PicPrinter_, &PagePicture::released, this, [this] {
    dragging_ = false;
    PicPrinter_->setCursor(Qt::OpenHandCursor);
  });

  resize(1000, HeightThatFitsASmallScreen(760));
}

F_Anteprima::~F_Anteprima() = default;

// There are 25.4 mm to the inch. Sizes and scroll values are kept in millimetres and pass through
// this factor when widgets are placed or measured.
double F_Anteprima::PxPerMm() const { return surface_->DotsPerInch() / 25.4; }

QAction* F_Anteprima::Button(const QString& key) const {
  auto it = buttons_.find(key);
  return it == buttons_.end() ? nullptr : it->second;
}

// The percentage travels as the entry's data, not its text. An empty list has no data and counts
// as 100.
int F_Anteprima::Zoom() const {
  const QVariant v = CmbZoom_->currentData();
  return v.isValid() ? v.toInt() : 100;
}

// Prepares the window without showing a page: currentPage_ stays 0 until ShowFirstPage. The
// document is borrowed and must outlive its use here. The zoom list is filled before Layout, since
// PageSizing reads the zoom from it.
void F_Anteprima::Init(EasyPrint& cEasy) {
  doc_ = &cEasy;
  doc_->AttachPreviewSurface(surface_.get());
  SetBackground(this, doc_->ColoreSfondoFormAnteprima);
  SetBackground(PicContainer_, doc_->ColoreSfondoAreaAnteprima);
  SetBackground(LineX_, doc_->ColoreLineeOffset);
  SetBackground(LineY_, doc_->ColoreLineeOffset);
  currentPage_ = 0;

  fillingZoom_ = true;
  CmbZoom_->clear();
  // Entry i stands for 10 + 5 * i percent, so index 18 is 100 % and the last, 48, is 250 %.
  // ToolbarClick, Adatta and PrinterChange count on this spacing and start.
  for (int z = 10; z <= 250; z += 5) CmbZoom_->addItem(QString::number(z) + " %", z);
  FindListEntry("100 %", CmbZoom_);
  fillingZoom_ = false;

  fillingPrinters_ = true;
  LoadComboPrinters(*doc_, CmbPrinter_);
  fillingPrinters_ = false;

  Layout();
  Text1_->setText(QString::number(doc_->PagineTotAnteprima()));
}

void F_Anteprima::ShowFirstPage() {
  currentPage_ = 1;
  VisualizzaPagina();
}

void F_Anteprima::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // A resize can arrive before Init, when there is no document to take the page size from.
  if (doc_) Layout();
}

// Places the toolbar, the page area and the bars, then sizes the page for the new area. It ends in
// GestioneLimitiScroll, so resizing the window takes the view back to the page's top left corner.
// The max(0, ...) calls keep a very small window from giving negative sizes.
void F_Anteprima::Layout() {
  if (isMinimized()) return;
  const int W = width(), H = height();
  const int vw = VScroll1_->sizeHint().width(), hh = HScroll1_->sizeHint().height();
  const int th = Toolbar1_->sizeHint().height();
  // The toolbar sits on top of the window; the page area starts below it.
  PicContainer_->setGeometry(0, th, std::max(0, W - vw), std::max(0, H - hh - th));
  Toolbar1_->setGeometry(0, 0, W, th);
  Toolbar1_->setAutoFillBackground(true);
  VScroll1_->setGeometry(PicContainer_->width(), th, vw, std::max(0, H - hh - th));
  HScroll1_->setGeometry(0, H - hh, std::max(0, W - vw), hh);
  PageSizing();
  GestioneLimitiScroll();
}

// Sizes the surface to the zoomed sheet, which is the printable area plus the unprintable strip on
// both sides, and finds where the page rests when nothing is scrolled.
void F_Anteprima::PageSizing() {
  if (!doc_) return;
  const PrinterSurface& printer = doc_->Printer();
  const int zoom = Zoom();
  const double w = EasyPrint::ZoomValue(printer.ScaleWidth() + 2 * std::abs(doc_->AreaNonStampabileX()), zoom);
  const double h = EasyPrint::ZoomValue(printer.ScaleHeight() + 2 * std::abs(doc_->AreaNonStampabileY()), zoom);
  // The surface is resized just when the page size really changes. Layout does not replay the
  // page, so a mere window resize has to leave the drawing as it is.
  if (std::abs(surface_->WidthMm() - w) > 1e-6 || std::abs(surface_->HeightMm() - h) > 1e-6)
    surface_->SetSizeMm(w, h);
  PicPrinter_->resize(surface_->image().size());
  const double areaW = PicContainer_->width() / PxPerMm(), areaH = PicContainer_->height() / PxPerMm();
  // Centres the page within the area less a 10 mm border on both sides. An area 250 mm wide and a
  // page of 210 give (250 - 20 - 210) / 2 = 10, so the page rests at 20. A page wider than the
  // area gives a negative number, which becomes 0, and the page rests at the border, 10.
  const auto ew = std::max<long long>(0, RoundHalfEven((areaW - 20 - w) / 2));
  const auto eh = std::max<long long>(0, RoundHalfEven((areaH - 20 - h) / 2));
  restLeft_ = static_cast<int>(ew) + 10;
  restTop_ = static_cast<int>(eh) + 10;
  PlacePicture();
}

// Moves the page and its two shadow frames together. The shadows have the page's size and lie 1
// and 2 mm further right and down, so that just their edges show.
void F_Anteprima::PlacePicture() {
  const double k = PxPerMm();
  const double left = (restLeft_ - HScroll1_->value()) * k, top = (restTop_ - VScroll1_->value()) * k;
  PicPrinter_->move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
  for (int i = 0; i < 2; ++i) {
    Ombra_[i]->setGeometry(static_cast<int>(std::lround(left + (i + 1) * k)),
                          static_cast<int>(std::lround(top + (i + 1) * k)), PicPrinter_->width(),
                          PicPrinter_->height());
    // Both frames go beneath the page; the second is lowered last and ends up under the first.
    Ombra_[i]->lower();
  }
}

// Sets the scroll ranges in millimetres from the surface's size, so PageSizing must have run
// before. The value goes back to 0 before the maximum changes.
void F_Anteprima::GestioneLimitiScroll() {
  const double areaW = PicContainer_->width() / PxPerMm(), areaH = PicContainer_->height() / PxPerMm();
  const double picW = surface_->WidthMm(), picH = surface_->HeightMm();
  VScroll1_->setMinimum(0);
  VScroll1_->setValue(0);
  // The range is what does not fit between the 10 mm borders. A page of 297 mm in an area of 200
  // gives 297 - 180 = 117; scrolled that far, its top is at 10 - 117 = -107 and its bottom at 190,
  // which leaves the lower border visible. A page that fits gives 0.
  VScroll1_->setMaximum(areaH - 20 >= picH ? 0 : static_cast<int>(RoundHalfEven(picH - (areaH - 20))));
  HScroll1_->setMinimum(0);
  HScroll1_->setValue(0);
  HScroll1_->setMaximum(areaW - 20 >= picW ? 0 : static_cast<int>(RoundHalfEven(picW - (areaW - 20))));
}

// The common last step of paging, zooming and deleting. With page 0 the surface stays cleared and
// the page box is empty.
void F_Anteprima::VisualizzaPagina() {
  if (!doc_) return;
  surface_->Clear();
  if (currentPage_ <= 0) {
    TxtPag_->clear();
  } else {
    doc_->VisualizzaPaginaAnteprima(currentPage_, Zoom(), nOffX_, nOffY_);
    TxtPag_->setText(QString::number(currentPage_));
  }
  PicPrinter_->update();
  UpdateEnabled();
}

// Without pages the picture, its shadows, the bars and both combo boxes are out of use. The page
// box needs at least two pages, since with one there is nowhere to go.
void F_Anteprima::UpdateEnabled() {
  const int pages = doc_ ? doc_->PagineTotAnteprima() : 0;
  const bool any = pages > 0;
  PicPrinter_->setVisible(any);
  for (QFrame* o : Ombra_) o->setVisible(any);
  for (QWidget* w : std::initializer_list<QWidget*>{VScroll1_, HScroll1_, CmbZoom_, CmbPrinter_}) w->setEnabled(any);
  TxtPag_->setEnabled(pages > 1);
  // Nothing to print or delete without a page.
  for (const char* key : {"Stampa", "PaginaCorrente", "Elimina"}) Button(key)->setEnabled(any);
}

// Draws the grid and keeps it as the surface's background; the page itself is wiped here, so
// callers follow with VisualizzaPagina. It has to run again after a zoom change, because it was
// drawn for the old size.
void F_Anteprima::DisegnaGriglia() {
  if (!doc_) return;
  ImageSurface& s = *surface_;
  const PrinterSurface& printer = doc_->Printer();
  const double ax = doc_->AreaNonStampabileX(), ay = doc_->AreaNonStampabileY();
  // The offsets are subtracted, so a negative one widens the sheet: with ax = -5 and a ScaleWidth
  // of 200 the sheet is 210 wide and runs from -5 to 205, the same 200 + 2 * 5 that PageSizing
  // scales.
  const double sheetW = printer.ScaleWidth() - 2 * ax, sheetH = printer.ScaleHeight() - 2 * ay;
  // The same scale as a page replay: grid lines every 5 mm from the sheet's corner.
  s.Scale(ax, ay, ax + sheetW, ay + sheetH);
  const int keptWidth = s.DrawWidth();
  s.SetDrawWidth(1);
  s.ClearBackground();
  s.Clear();
  s.SetDrawStyle(2);
  const auto colour = doc_->ColoreGrigliaAnteprima;
  for (double y = ay; y <= ay + sheetH; y += 5) s.Line(ax, y, ax + sheetW, y, colour);
  for (double x = ax; x <= ax + sheetW; x += 5) s.Line(x, ay, x, ay + sheetH, colour);
  s.KeepAsBackground();
  // The page replay uses this same surface, so the style, scale mode and line width set for the
  // grid must not stay in force.
  s.SetDrawStyle(0);
  s.SetScaleMode(6);
  s.SetDrawWidth(keptWidth);
}

// Paging and "Margini" fall through to the end, which scrolls back to the corner and redraws. The
// other commands return from their own branch, as they redraw by themselves or leave the page
// unchanged.
void F_Anteprima::ToolbarClick(const QString& key) {
  if (!doc_) return;
  // The total is taken from the box Text1_, so the text must be refreshed whenever the number of
  // pages changes, as Init and the "Elimina" branch do.
  const int pages = Text1_->text().toInt();
  if (key == "Prima") {
    if (currentPage_ < 2) return;
    currentPage_ = 1;
  } else if (key == "Indietro") {
    if (currentPage_ < 2) return;
    --currentPage_;
  } else if (key == "Avanti") {
    if (pages <= currentPage_) return;
    ++currentPage_;
  } else if (key == "Ultima") {
    if (pages <= currentPage_) return;
    currentPage_ = doc_->PagineTotAnteprima();
  } else if (key == "Stampa") {
    StampaConSelezione();
    return;
  } else if (key == "PaginaCorrente") {
    doc_->StampaPaginaAnteprima(currentPage_, nOffX_, nOffY_);
    doc_->EndPrinterDoc();
    return;
  } else if (key == "Elimina") {
    Elimina();
    Text1_->setText(QString::number(doc_->PagineTotAnteprima()));
    return;
  } else if (key == "Zoom") {
    // Index 18 is 10 + 5 * 18 = 100 %. The redraw comes from the combo box signal, so nothing
    // happens when 100 % is already chosen.
    CmbZoom_->setCurrentIndex(18);
    return;
  } else if (key == "ShowPrinter") {
    ShowPrinter();
    return;
  } else if (key == "Adatta") {
    Adatta();
    return;
  } else if (key == "Margini") {
    nOffX_ = nOffY_ = 0;
  } else if (key == "Griglia") {
    if (Button("Griglia")->isChecked()) {
      DisegnaGriglia();
    } else {
      surface_->ClearBackground();
    }
    VisualizzaPagina();
    return;
  } else if (key == "Chiudi") {
    close();
    return;
  } else {
    return;
  }
  HScroll1_->setValue(0);
  VScroll1_->setValue(0);
  VisualizzaPagina();
}

// The order matters: the surface gets its new size first, the scroll ranges follow from it, the
// grid is drawn at that size, and the page comes last, on top.
void F_Anteprima::CmbZoomClick() {
  HScroll1_->setValue(0);
  VScroll1_->setValue(0);
  PageSizing();
  GestioneLimitiScroll();
  if (Button("Griglia")->isChecked()) DisegnaGriglia();
  VisualizzaPagina();
}

// Fits the page by its height alone; a wide page may still need the horizontal bar.
void F_Anteprima::Adatta() {
  HScroll1_->setValue(0);
  VScroll1_->setValue(0);
  const double areaH = PicContainer_->height() / PxPerMm();
  // The percentage that fits, turned into a list index. For a height of 280 mm and an area of 216:
  // 100 / 280 * 196 = 70, and 70 / 5 - 2 = 12, the entry 10 + 5 * 12 = 70 %. The 2 stands for the
  // two steps of 5 below the first entry.
  auto index = RoundHalfEven((100.0 / doc_->Printer().ScaleHeight() * (areaH - 20)) / 5 - 2);
  if (index < 0) index = 0;
  if (index > CmbZoom_->count() - 1) index = CmbZoom_->count() - 1;  // never beyond 250 %
  CmbZoom_->setCurrentIndex(static_cast<int>(index));
}

void F_Anteprima::Elimina() {
  const std::string question = "Eliminare la pagina corrente n° " + std::to_string(currentPage_) + " ?";
  if (ui_.MsgBox(question, msg::kYesNo + msg::kQuestion, "Conferma eliminazione pagina") != msg::kYes) return;
  if (doc_->EliminaPaginaAnteprima(currentPage_)) {
    const int pages = doc_->PagineTotAnteprima();
    // The number stays the same, so the page that followed moves into view. After deleting page 3
    // of 3 it becomes 2; after deleting the single page it becomes 0, and VisualizzaPagina shows
    // an empty window.
    if (pages < currentPage_) currentPage_ = pages;
    VisualizzaPagina();
  } else {
    ui_.MsgBox("Errore pagina non eliminata", msg::kExclamation, windowTitle().toStdString());
  }
}

// Returning true swallows the key, false lets the box handle it. Enter goes to the typed page; of
// the keys that type a character, just the digits pass.
bool F_Anteprima::eventFilter(QObject* obj, QEvent* e) {
  if (obj == TxtPag_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      TypedPage();
      return true;
    }
    if (k->key() == Qt::Key_Backspace) return false;
    if (TypesNoCharacter(*k)) return false;  // Tab, Esc, the keys that move
    const QString t = k->text();
    // isDigit() also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
    if (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128) return false;
    return true;
  }
  return QDialog::eventFilter(obj, e);
}

void F_Anteprima::TypedPage() {
  // Empty or unreadable text converts to 0 and is refused with the numbers out of range. A refusal
  // leaves the current page and the typed text as they are.
  const int n = TxtPag_->text().toInt();
  if (n <= 0 || n > doc_->PagineTotAnteprima()) {
    ui_.MsgBox("Numero di pagina non valido", msg::kExclamation, windowTitle().toStdString());
    return;
  }
  currentPage_ = n;
  VisualizzaPagina();
}

void F_Anteprima::CmbPrinterClick() { PrinterChange(); }

// With true it stores the current printer's settings, with false it applies the stored ones to the
// printer now selected. PrinterChange calls it on both sides of the switch.
void F_Anteprima::MemImpParamPrinter(bool remember) {
  PrinterSurface& p = doc_->Printer();
  if (remember) {
    remembered_ = {p.Orientation(), p.PaperSize(), p.Copies(), p.PrintQuality(), p.ColorMode()};
    return;
  }
  p.SetOrientation(remembered_.orientation);
  // Values outside these ranges are not carried over: a stored quality of 600, for instance, is
  // skipped and the new printer keeps its own.
  if (remembered_.copies > 0) p.SetCopies(remembered_.copies);
  if (remembered_.quality >= -4 && remembered_.quality <= -1) p.SetPrintQuality(remembered_.quality);
  if (remembered_.colorMode == 1 || remembered_.colorMode == 2) p.SetColorMode(remembered_.colorMode);
  if (!p.SetPaperSize(remembered_.paperSize))
    ui_.MsgBox("Impossibile impostare il formato di carta codice " + std::to_string(remembered_.paperSize) + " su " +
                   p.DeviceName(),
               msg::kExclamation, windowTitle().toStdString());
}

// Settings are stored before the switch and applied after it. The margins are measured again
// before PageSizing, which reads them for the sheet size.
void F_Anteprima::PrinterChange() {
  MemImpParamPrinter(true);
  SelectPrinterByName(doc_->Printer(), CmbPrinter_->currentText().toStdString());
  MemImpParamPrinter(false);
  // The new printer has margins of its own.
  doc_->RemeasureMargins();
  // Back to 100 % with the zoom handler held off, since the steps it would run follow below.
  fillingZoom_ = true;
  CmbZoom_->setCurrentIndex(18);
  fillingZoom_ = false;
  PageSizing();
  GestioneLimitiScroll();
  VisualizzaPagina();
}

void F_Anteprima::ShowPrinter() {
  std::string name;
  if (!doc_->ShowPrinterSetup(name)) return;
  PrinterChange();
  PageSizing();
  GestioneLimitiScroll();
  VisualizzaPagina();
}

// Modal: the call returns when the page selection dialog is closed. The current offsets are handed
// to it with the document.
void F_Anteprima::StampaConSelezione() {
  F_SelPagine dialog(ui_, this);
  dialog.Init(*doc_, nOffX_, nOffY_);
  dialog.exec();
}

}  // namespace kvt
