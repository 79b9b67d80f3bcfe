// Capturing a window's client area as a picture for printing, and selecting
// the entry of a drop-down list that begins with a text.
#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "printing/print_types.h"

class QComboBox;
class QWidget;

namespace kvt {

class EasyPrint;

// The client area of the window as it looks on the screen.
std::shared_ptr<PictureObject> CaptureFormPicture(QWidget* window);
// A rectangle in pixels of the client area (or of the whole window with its
// frame when clientArea is false).
std::shared_ptr<PictureObject> CaptureWindowArea(QWidget* window, bool clientArea, int left, int top, int width,
                                                 int height);
// A picture object owning the image, at the screen's resolution.
std::shared_ptr<PictureObject> MakeBitmapPicture(QImage image, double dpi);
// Selects the first entry that begins with the text, ignoring case; the
// search starts at the second entry and wraps round to the first.
bool FindListEntry(const QString& text, QComboBox* list);
// Fills the list with the installed printers and selects the one in use
// (nothing when it is not among them).
void LoadComboPrinters(const EasyPrint& doc, QComboBox* cmb);

}  // namespace kvt
