#include "printing/ui/per_anteprima.h"

#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "printing/easy_print.h"
#include "printing/ui/painter_player.h"

namespace kvt {

namespace {
double ScreenDpi(QWidget* w) { return w ? w->logicalDpiX() : 96.0; }
}  // namespace

std::shared_ptr<PictureObject> MakeBitmapPicture(QImage image, double dpi) {
  auto obj = std::make_shared<PictureObject>();
  obj->Picture = std::make_shared<QtImage>(std::move(image), dpi);
  return obj;
}

std::shared_ptr<PictureObject> CaptureWindowArea(QWidget* window, bool clientArea, int left, int top, int width,
                                                 int height) {
  if (!window || width <= 0 || height <= 0) return MakeBitmapPicture(QImage(), ScreenDpi(window));
  // A printed window never shows the text caret: the field being typed in
  // gives up the focus while the image is taken.
  QPointer<QWidget> focused = window->focusWidget();
  if (focused && focused->hasFocus()) focused->clearFocus();
  else focused = nullptr;
  const auto refocus = qScopeGuard([&focused] {
    if (focused) focused->setFocus();
  });
  QImage image;
  if (clientArea) {
    image = window->grab(QRect(left, top, width, height)).toImage();
  } else {
    // The frame belongs to the window manager: take it from the screen when
    // there is one, else the client area stands for the whole window.
    QScreen* screen = window->screen();
    const QRect frame = window->frameGeometry();
    if (screen && window->windowHandle())
      image = screen->grabWindow(0, frame.x() + left, frame.y() + top, width, height).toImage();
    if (image.isNull()) image = window->grab(QRect(left, top, width, height)).toImage();
  }
  return MakeBitmapPicture(image.convertToFormat(QImage::Format_RGB32), ScreenDpi(window));
}

std::shared_ptr<PictureObject> CaptureFormPicture(QWidget* window) {
  if (!window) return MakeBitmapPicture(QImage(), 96);
  return CaptureWindowArea(window, true, 0, 0, window->width(), window->height());
}

bool FindListEntry(const QString& text, QComboBox* list) {
  if (!list) return false;
  const int n = list->count();
  int found = -1;
  for (int k = 1; k <= n && found < 0; ++k) {
    const int i = k % n;
    if (list->itemText(i).startsWith(text, Qt::CaseInsensitive)) found = i;
  }
  list->setCurrentIndex(found);
  return list->currentIndex() != -1;
}

void LoadComboPrinters(const EasyPrint& doc, QComboBox* cmb) {
  if (!cmb) return;
  cmb->clear();
  for (const auto& name : doc.PrinterNames()) cmb->addItem(QString::fromStdString(name));
  cmb->setCurrentIndex(doc.CurrentPrinterIndex());
}

}  // namespace kvt
