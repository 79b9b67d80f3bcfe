#include "printing/ui/frm_printer_preview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

#include <cmath>

#include "core/numeric.h"
#include "core/program_state.h"
#include "platform/focus_keys.h"
#include "printing/print_surface.h"
#include "printing/ui/painter_player.h"
#include "printing/ui/printer_combo.h"

namespace kvt {

// ---- page picture --------------------------------------------------------------

MetaPagePicture::MetaPagePicture(QWidget* parent) : QWidget(parent) { setObjectName("PCT"); }

void MetaPagePicture::ShowMetaPage(const MetaPage& page) {
  image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  const int dpm = static_cast<int>(std::lround(logicalDpiX() / 0.0254));
  image_.setDotsPerMeterX(dpm);
  image_.setDotsPerMeterY(dpm);
  image_.fill(Qt::white);
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QRectF target(0, 0, image_.width(), image_.height());
  if (paperWidthMm_ > 0 && paperHeightMm_ > 0 && !printableMm_.isEmpty()) {
    const double kx = image_.width() / paperWidthMm_, ky = image_.height() / paperHeightMm_;
    target = QRectF(printableMm_.left() * kx, printableMm_.top() * ky, printableMm_.width() * kx,
                    printableMm_.height() * ky);
  }
  PlayMetaPage(p, page, target);
  p.end();
  update();
}

void MetaPagePicture::SetSheet(double paperWidthMm, double paperHeightMm, const QRectF& printableMm) {
  paperWidthMm_ = paperWidthMm;
  paperHeightMm_ = paperHeightMm;
  printableMm_ = printableMm;
}

void MetaPagePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (!image_.isNull()) p.drawImage(QPoint(0, 0), image_);
}

// ---- window ----------------------------------------------------------------------

MetafilePreviewWindow::MetafilePreviewWindow(int kind, PrinterSurface& printer, PrintUi& ui, ProgramState& state,
                                             QWidget* parent)
    : QDialog(parent), kind_(kind), printer_(printer), ui_(ui), state_(state) {
  setWindowTitle(kind == 0 ? "Anteprima di Stampa:    KVT-Marvendo" : "Anteprima Tabulato:");
  setObjectName(kind == 0 ? "frm_PrinterPreview" : "Frm_P2");

  // The page scrolls inside the area under the toolbar, which clips it.
  pageArea_ = new QScrollArea(this);
  pageArea_->setObjectName("PageArea");
  pageArea_->setFrameShape(QFrame::NoFrame);
  // The page holds the focus at opening, where the keys of the commands
  // below reach their buttons (a box would keep Home and End).
  pageArea_->setFocusPolicy(Qt::StrongFocus);
  pageArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pageArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PCT_ = new MetaPagePicture(pageArea_->viewport());
  Bar_ = new QToolBar(this);
  Bar_->setObjectName("Bar");
  Bar_->setAutoFillBackground(true);
  Bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto add = [&](const QString& key, const QString& label, const QString& tip, const QKeySequence& keys) {
    QAction* a = Bar_->addAction(label);
    a->setObjectName(key);
    if (!tip.isEmpty()) a->setToolTip(tip);
    buttons_[key] = a;
    connect(a, &QAction::triggered, this, [this, key] { BarClick(key); });
    ReachByKeys(Bar_, a, keys);
  };
  add("StampaTutto", "Stampa tutto", "  Stampa Tutto  ", QKeySequence(Qt::CTRL | Qt::Key_P));
  add("StampaPagina", "Stampa pagina", "  Stampa Pagina  ", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  Bar_->addSeparator();
  add("PrimaPagina", "|<", "  Prima Pagina  ", QKeySequence(Qt::Key_Home));
  add("PaginaMeno", "<", "", QKeySequence(Qt::Key_PageUp));
  auto* boxes = new QWidget(Bar_);
  QFont bold("Arial", 9);
  bold.setBold(true);
  Text1_ = new QLineEdit("0", boxes);
  Text2_ = new QLineEdit("0", boxes);
  Text1_->setObjectName("Text1");
  Text2_->setObjectName("Text2");
  for (QLineEdit* t : {Text1_, Text2_}) {
    t->setFont(bold);
    t->setReadOnly(true);
    t->setFixedWidth(48);
    t->setAlignment(Qt::AlignCenter);
  }
  boxes->setFixedSize(52, 2 * Text1_->sizeHint().height() + 2);
  Text1_->move(2, 0);
  Text2_->move(2, Text1_->sizeHint().height() + 1);
  Bar_->addWidget(boxes);
  add("PaginaPiu", ">", "", QKeySequence(Qt::Key_PageDown));
  add("UltimaPagina", ">|", "  Ultima Pagina  ", QKeySequence(Qt::Key_End));
  Bar_->addSeparator();
  add("ZoomMeno", "Zoom -", "", QKeySequence(QKeySequence::ZoomOut));
  add("ZoomPiu", "Zoom +", "", QKeySequence(QKeySequence::ZoomIn));
  Bar_->addSeparator();
  add("Chiudi", "Chiudi", "  Chiudi Finestra  ", QKeySequence(Qt::Key_Escape));
  if (kind == 0) {
    Bar_->addSeparator();
    auto* printerBox = new QWidget(Bar_);
    Combo1_ = new QComboBox(printerBox);
    Combo1_->setObjectName("Combo1");
    Combo1_->setMinimumContentsLength(18);
    Text3_ = new QLineEdit("Seleziona Stampante", printerBox);
    Text3_->setReadOnly(true);
    Text3_->setFrame(false);
    Combo1_->adjustSize();
    Text3_->setFixedWidth(Combo1_->width());
    Text3_->move(0, Combo1_->height());
    printerBox->setFixedSize(Combo1_->width(), Combo1_->height() + Text3_->sizeHint().height());
    Bar_->addWidget(printerBox);
  }

  HS_ = new QScrollBar(Qt::Horizontal, this);
  VS_ = new QScrollBar(Qt::Vertical, this);
  HS_->setObjectName("HS");
  VS_->setObjectName("VS");
  shape_Rettangolo_ = new QFrame(this);
  shape_Rettangolo_->setFrameShape(QFrame::Box);
  Command1_ = new QPushButton("Command1", this);
  Command1_->hide();  // Esc closes the window as this cancel button does
  connect(Command1_, &QPushButton::clicked, this, &QDialog::close);
  connect(HS_, &QScrollBar::valueChanged, this, [this] { PlacePage(); });
  connect(VS_, &QScrollBar::valueChanged, this, [this] { PlacePage(); });

  const double tpp = TwipsPerPixel();
  // Its designed width; tall enough to show a page, as far as the screen
  // allows (the designed 4500 twips show hardly any of it).
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const int screenHeight = screen ? screen->availableGeometry().height() : 768;
  const int designedHeight = static_cast<int>((kind == 0 ? 4500 : 6135) / tpp);
  resize(static_cast<int>((kind == 0 ? 10830 : 8400) / tpp), std::max(designedHeight, screenHeight * 4 / 5));

  // Load.
  zoomPercent_ = 100;
  if (kind == 0) FillPrinterList();
  LayoutPage();
  UpdateBoxes();
  // Wider than designed where the page needs it: the whole width of the
  // sheet at the first zoom, with its margins and beside the vertical bar,
  // as far as the screen allows (its frame's borders left out). Only sized:
  // the window still opens centred over its owner.
  if (pctWidthTw_ > 0) {
    constexpr int kFrameBorders = 2 * 8;
    const int pageWidth = static_cast<int>(std::lround((pctWidthTw_ + 200) / tpp)) + VS_->sizeHint().width() + 1;
    const int room = screen ? screen->availableGeometry().width() - kFrameBorders : pageWidth;
    if (pageWidth > width()) resize(std::max(width(), std::min(pageWidth, room)), height());
  }
}

MetafilePreviewWindow::~MetafilePreviewWindow() = default;

double MetafilePreviewWindow::TwipsPerPixel() const { return 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96); }

std::shared_ptr<cPrinterPreview> MetafilePreviewWindow::Device() {
  if (!device_) {
    device_ = std::make_shared<cPrinterPreview>(printer_, ui_, state_);
    device_->RegisterPicture(kind_, PCT_);
  }
  return device_;
}

QAction* MetafilePreviewWindow::Button(const QString& key) const {
  auto it = buttons_.find(key);
  return it == buttons_.end() ? nullptr : it->second;
}

void MetafilePreviewWindow::UpdateBoxes() {
  const auto dev = Device();
  Text1_->setText(QString::number(dev->Pages()));
  Text2_->setText(QString::number(dev->Page()));
}

void MetafilePreviewWindow::FillPrinterList() {
  FillPrinterCombo(Combo1_, printer_, state_.printing.CurrentPrinterName);
}

void MetafilePreviewWindow::LayoutPage() {
  PCT_->hide();
  if (!printer_.IsUsable()) {
    state_.shell.MsgText = PrinterProblemText();
    state_.shell.MsgStyle = msg::kExclamation;
    state_.shell.MsgTitle = "Errore Stampante:";
    state_.shell.MsgAnswer = ui_.MsgBox(state_.shell.MsgText, state_.shell.MsgStyle, state_.shell.MsgTitle);
    state_.printing.PrintAborted = 1;
    PCT_->show();
    return;
  }
  const double wTw = static_cast<double>(RoundHalfEven(printer_.PaperWidthMm() / 25.4 * 1440));
  const double hTw = static_cast<double>(RoundHalfEven(printer_.PaperHeightMm() / 25.4 * 1440));
  pctWidthTw_ = wTw * zoomPercent_ / 100.0;
  pctHeightTw_ = hTw * zoomPercent_ / 100.0;
  const double tpp = TwipsPerPixel();
  PCT_->resize(static_cast<int>(std::lround(pctWidthTw_ / tpp)), static_cast<int>(std::lround(pctHeightTw_ / tpp)));
  PCT_->SetSheet(printer_.PaperWidthMm(), printer_.PaperHeightMm(),
                QRectF(printer_.PhysicalOffsetXMm(), printer_.PhysicalOffsetYMm(), printer_.WidthMm(),
                       printer_.HeightMm()));
  const auto dev = Device();
  dev->ShowPage(dev->Page() != 0 ? dev->Page() : 1);
  PCT_->update();
  PCT_->show();
  ResizeLayout();
}

int MetafilePreviewWindow::ScrollValue(const QScrollBar* bar, const BarRange& r) const {
  return r.max >= r.min ? r.min + bar->value() : r.min - bar->value();
}

void MetafilePreviewWindow::SetRange(QScrollBar* bar, BarRange& r, double min, double max, double small,
                                     double large) {
  const auto lo = RoundHalfEven(min), hi = RoundHalfEven(max);
  if (lo < -32768 || lo > 32767 || hi < -32768 || hi > 32767) return;  // out of range: keep the setting
  // The page keeps how far it was scrolled from its start, so that a page
  // first laid out, before the toolbar took its height, still opens with
  // its top in sight below the toolbar.
  const int scrolled = bar->value();
  r.min = static_cast<int>(lo);
  r.max = static_cast<int>(hi);
  const double tpp = TwipsPerPixel();
  bar->setRange(0, std::abs(r.max - r.min));
  bar->setSingleStep(std::max(1, static_cast<int>(std::lround(small / tpp))));
  bar->setPageStep(std::max(1, static_cast<int>(std::lround(large / tpp))));
  bar->setValue(std::clamp(scrolled, 0, bar->maximum()));
}

void MetafilePreviewWindow::ResizeLayout() {
  if (isMinimized()) return;
  const double tpp = TwipsPerPixel();
  const double W = width() * tpp, H = height() * tpp;
  const double vsW = VS_->sizeHint().width() * tpp, hsH = HS_->sizeHint().height() * tpp;
  const double barH = Bar_->sizeHint().height() * tpp;
  auto px = [tpp](double tw) { return static_cast<int>(std::lround(tw / tpp)); };
  HS_->setVisible(W - vsW <= pctWidthTw_ + 200);
  VS_->setVisible(H - barH - hsH <= pctHeightTw_ + 200);
  Bar_->setGeometry(0, 0, px(W), px(barH));
  Bar_->raise();
  HS_->setGeometry(0, px(H - hsH), px(W - vsW), px(hsH));
  VS_->setGeometry(px(W - vsW), px(barH), px(vsW), px(H - barH - hsH));
  shape_Rettangolo_->setGeometry(VS_->x(), HS_->y(), px(vsW), px(hsH));
  pageArea_->setGeometry(0, Bar_->height(), px(W) - (VS_->isVisibleTo(this) ? VS_->width() : 0),
                         px(H) - Bar_->height() - (HS_->isVisibleTo(this) ? HS_->height() : 0));
  pageArea_->lower();
  SetRange(HS_, hsRange_, 100, W - (pctWidthTw_ + 100 + vsW), W / 5, W / 4);
  SetRange(VS_, vsRange_, barH + 100, H - (pctHeightTw_ + 100 + hsH), H / 5, H / 4);
  PlacePage();
}

// The scroll values place the page in the window; the area under the
// toolbar holds it.
void MetafilePreviewWindow::PlacePage() {
  const double tpp = TwipsPerPixel();
  const QPoint inWindow(static_cast<int>(std::lround(ScrollValue(HS_, hsRange_) / tpp)),
                        static_cast<int>(std::lround(ScrollValue(VS_, vsRange_) / tpp)));
  PCT_->move(inWindow - pageArea_->pos());
}

void MetafilePreviewWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  ResizeLayout();
}

void MetafilePreviewWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The document was recorded after the window loaded: show its current page
  // and its count when the window first appears.
  if (!shownOnce_) {
    shownOnce_ = true;
    const auto dev = Device();
    dev->ShowPage(dev->Page() != 0 ? dev->Page() : 1);
    UpdateBoxes();
  }
}

void MetafilePreviewWindow::closeEvent(QCloseEvent* e) {
  device_.reset();
  QDialog::closeEvent(e);
}

void MetafilePreviewWindow::BarClick(const QString& key) {
  const auto dev = Device();
  if (key == "StampaTutto") {
    if (systemOriginTag_ && *systemOriginTag_ == "Cedolina") *systemOriginTag_ = "Stampato";
    dev->PrintReport();
  } else if (key == "StampaPagina") {
    Bar_->hide();
    QApplication::processEvents();
    dev->PrintPage();
    Bar_->show();
  } else if (key == "PrimaPagina") {
    dev->ShowPage(1);
    Text2_->setText(QString::number(dev->Page()));
  } else if (key == "PaginaMeno") {
    if (dev->Page() == 1) return;
    dev->ShowPage(dev->Page() - 1);
    Text2_->setText(QString::number(dev->Page()));
  } else if (key == "PaginaPiu") {
    if (dev->Page() == dev->Pages()) return;
    dev->ShowPage(dev->Page() + 1);
    Text2_->setText(QString::number(dev->Page()));
  } else if (key == "UltimaPagina") {
    dev->ShowPage(dev->Pages());
    Text2_->setText(QString::number(dev->Page()));
  } else if (key == "ZoomMeno") {
    if (zoomPercent_ > 20) zoomPercent_ -= 20;
    LayoutPage();
  } else if (key == "ZoomPiu") {
    if (zoomPercent_ < 200) zoomPercent_ += 20;
    LayoutPage();
  } else if (key == "Chiudi") {
    close();
  }
}

}  // namespace kvt
