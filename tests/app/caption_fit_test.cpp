// Every caption fits its control at the control's font, and every window is
// laid out so that a user can see and reach each control: no control covers
// part of a sibling (one that lies wholly inside a sibling stacked below it,
// as on a frame, is held by it), none leaves its window's client area, and
// grid headers and first-row cells show their text whole. The main window,
// its boards and every window it opens by name (with the dialogs they open)
// are walked offscreen. What a window writes while it is used is measured too:
// every label showing a figure is filled with the largest a run leaves
// ("3478761", "114,08") and measured again, and the board with the windows
// that show a run's results are walked after a development. Controls that
// cover one another from different frames (a button over a label), controls
// cut by their frame, spin boxes, combos and one-line lists whose shown item
// is cut or shows part of the next count as faults. A caption that its
// window's own layout makes too long, or an overlap that the window is drawn
// with, is listed below with the reason.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/text_fit.h"
#include "../support/text_recorder.h"
#include "app/guida.h"
#include "app/serovanta.h"
#include "app/startup.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "core/program_state.h"
#include "core/shell_hooks.h"
#include "crossword/crossword_editor.h"
#include "crossword/ui/cruciverba_apri.h"
#include "platform/avviso.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/platform_message_box.h"
#include "printing/easy_print.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/f_anteprima.h"
#include "printing/ui/montepremi.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"
#include "printing/ui/printer_combo.h"
#include "system/ui/pronostico.h"
#include "fresh_program.h"

using namespace kvt;

namespace {

// "window/control": why the caption may stay longer than its control.
const std::map<std::string, std::string>& KnownExceptions() {
  static const std::map<std::string, std::string> exceptions = [] {
    std::map<std::string, std::string> known;
    // Filled with a run's count by the walk, yet they only ever show a
    // slip calibration's small offsets.
    for (int i = 1; i <= 10; ++i)
      known.emplace("ImpostaStampante5/LabP1_" + std::to_string(i), "a calibration offset, never a run's count");
    // A pyramid cell in play is framed and shows "0" until it holds one of
    // the 90 numbers: two digits at most, never a run's count.
    for (int i = 1; i <= 81; ++i)
      known.emplace("CedolinaConDisegno/LabNumeri" + std::to_string(i), "a number of the game, never a run's count");
    return known;
  }();
  return exceptions;
}

// "window/control/control": why the window shows the two overlapping.
const std::map<std::string, std::string>& AllowedOverlaps() {
  static const std::map<std::string, std::string> allowed = [] {
    std::map<std::string, std::string> pairs = {
        {"StatisticheS/MSFrequenza/Label1", "\"Attendi:\" lies under the grid and shows while the grid is hidden"},
        {"InposCedolina/Shape1_0/Image1_0", "the validation box is drawn across the star line at the receipt's foot"},
        {"InposCe2/FramControlli/FramSchedinaX", "the portrait copy, moved by its offset bars, slides under the controls"},
        {"InposCe2/LabCondizX7/LabCondizX3", "the receipt's system lines stand closer than their font's height to fit the slip"},
        {"CedolinaConDisegno/Toolbar2/Image1_0", "the star line at the receipt's foot runs under the toolbar's upper edge"},
        {"CedolinaConDisegno/LabQuota2/LabQuota1", "the share fraction: the count's blank top under the numerator"},
        {"CedolinaConDisegno/LabCosto/LabQuota2", "the cost's top leading under the share count"},
        {"CedolinaConDisegno/LabCondizIns1/LabCondizIns0", "the system lines stand closer than their font's height"},
        {"CedolinaConDisegno/LabCondizIns2/LabCondizIns1", "the system lines stand closer than their font's height"},
        {"CedolinaConDisegno/LabCondizIns3/LabCondizIns2", "the system lines stand closer than their font's height"},
        {"CedolinaConDisegno/List3/ImagCheVoglio", "the fitted picture reaches down behind the category list"},
        {"CedolinaConDisegno/Frames/ImagCheVoglio", "the fitted picture reaches down behind the printer frame"},
        {"CedolinaConDisegno/ComPropieta/ImagCheVoglio", "the fitted picture reaches down behind the printer frame"},
        {"CedolinaConDisegno/CombFoto/ImagCheVoglio", "the fitted picture reaches down behind the picture number"},
        {"CedolinaConDisegno/QFrame/ImagCheVoglio", "the fitted picture reaches down behind the validation box"},
        {"CedolinaConDisegno/Label1/ImagCheVoglio", "the fitted picture reaches down behind \"Convalida:\""},
        {"InposCedolina/Shape1_0/ImagCheVoglio", "the fitted picture reaches down behind the validation box"},
    };
    // The recovery choices stand in their grid's "Rec." cells as the cells'
    // editors.
    for (int row = 0; row <= 10; ++row) {
      const std::string combo = "/CombRec" + std::to_string(row) + "/MSFPunti";
      pairs.emplace("CondizAmbo" + combo, "the recovery choice is the editor of its cell");
      if (row <= 5) pairs.emplace("CondRitardiVari" + combo, "the recovery choice is the editor of its cell");
    }
    // The pyramid's rows stand closer than its numbers' line height: each
    // cell's blank leading lies over the cell above it.
    for (int cell = 1; cell + 9 <= 81; ++cell)
      pairs.emplace("CedolinaConDisegno/LabNumeri" + std::to_string(cell + 9) + "/LabNumeri" + std::to_string(cell),
                    "the pyramid's rows closer than the numbers' line height");
    return pairs;
  }();
  return allowed;
}

// "window/grid": why the grid opens scrolled to a row or column past its
// first.
const std::map<std::string, std::string>& ScrolledOnPurpose() {
  static const std::map<std::string, std::string> grids = {
      {"StatisticheS/MSFrequenza", "the delays table opens at its last row, the newest draw"},
  };
  return grids;
}

// Faults this walk still finds, by how each begins ("window/control"), with
// what it is: they are to be mended, and leave this list as they are. An
// entry that the walk no longer finds fails the walk, so the list only
// shrinks.
const std::map<std::string, std::string>& StillToMend() {
  static const std::map<std::string, std::string> faults = {
      {"DatiClienti/MSFlNomiClienti: its columns overrun", "its columns all but fit: the last one is partly hidden"},
      {"DatiClienti/MSFlPartec: its columns overrun", "its columns all but fit: the last one is partly hidden"},
      {"GestRidotti/MSFGestioneS: its rows overrun", "its rows all but fit: the last one is partly hidden"},
      {"Pronostico/MSFLStatistiche: its rows overrun", "its rows all but fit: the last one, \"5 =\", is partly hidden"},
  };
  return faults;
}
// A fault that begins with an entry of the list ("window/control ...").
bool StillToMendHolds(const std::string& fault) {
  for (const auto& [start, why] : StillToMend())
    if (fault.rfind(start, 0) == 0) return true;
  return false;
}

QString Plain(QString text) {
  text.remove(QRegularExpression("&(?!&)"));
  return text;
}

QString NameOf(const QWidget* w) {
  QString name = w->objectName();
  if (name.isEmpty()) name = QString(w->metaObject()->className());
  return name;
}

// Pixels of a next row a one-line list may show (a rounded twip).
constexpr int kEdgePixelsForLists = 2;

// What does not fit in one window: "control: caption (needed > has)".
std::vector<std::string> CaptionsThatDoNotFit(QWidget* window) {
  std::vector<std::string> faults;
  auto report = [&](const QWidget* w, const QString& text, QSize needed, QSize has) {
    const std::string key = NameOf(window).toStdString() + "/" + NameOf(w).toStdString();
    if (KnownExceptions().count(key)) return;
    faults.push_back(key + ": \"" + text.toStdString() + "\" needs " + std::to_string(needed.width()) + "x" +
                     std::to_string(needed.height()) + ", has " + std::to_string(has.width()) + "x" +
                     std::to_string(has.height()));
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->width() <= 1) continue;
    const QFontMetrics fm(w->font());
    QStyle* style = w->style();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      // A label that names a field shows its "&" as the underlined key.
      const QString text = label->buddy() ? Plain(label->text()) : label->text();
      if (text.trimmed().isEmpty() || Qt::mightBeRichText(text)) continue;
      const QRect room = kvt::testing::LabelTextRoom(*label);
      const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
      const QRect need = fm.boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000),
                                         flags | int(label->alignment()), text);
      const int needW = label->wordWrap() ? 0 : kvt::testing::LabelTextNeed(*label, text);
      // One line needs the font's height; wrapped or several lines, their box.
      const int needH = (label->wordWrap() || text.contains('\n')) ? need.height() : fm.height();
      if (needW > room.width() || needH > room.height()) report(label, text, QSize(needW, needH), room.size());
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
      const QString text = Plain(box->title());
      if (text.isEmpty()) continue;
      const int need = fm.horizontalAdvance(text) + 2 * style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, box);
      if (need > box->width()) report(box, text, QSize(need, fm.height()), box->size());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      const QString text = Plain(button->text());
      if (text.trimmed().isEmpty()) continue;
      // The room the style leaves the caption: the button less its frame and
      // padding, a check box or option button less its indicator.
      QStyleOptionButton opt;
      opt.initFrom(button);
      opt.rect = button->rect();
      opt.text = button->text();
      opt.icon = button->icon();
      opt.iconSize = button->iconSize();
      QStyle::SubElement element;
      if (qobject_cast<QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
      else if (qobject_cast<QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
      else if (qobject_cast<QPushButton*>(button)) element = QStyle::SE_PushButtonContents;
      else continue;  // tool buttons show pictures
      QRect room = style->subElementRect(element, &opt, button);
      if (!button->icon().isNull()) room.adjust(button->iconSize().width() + 4, 0, 0, 0);
      int needW = 0;
      for (const QString& line : text.split('\n')) needW = std::max(needW, fm.horizontalAdvance(line));
      const int needH = fm.height() * static_cast<int>(text.count('\n') + 1);
      if (needW > room.width() || needH > room.height()) report(button, text, QSize(needW, needH), room.size());
    } else if (auto* grid = qobject_cast<FlexGrid*>(w); grid && grid->objectName() == "MsCruc") {
      // The crossword grids, whose cells are the narrowest: every number is
      // drawn whole (not elided) and within its cell's width.
      kvt::testing::TextRecorder drawn(grid->size());
      grid->render(&drawn);
      const int narrowest = grid->Cols() > 0 ? grid->columnWidth(0) : 0;
      for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c) {
          const QString text = grid->TextMatrix(r, c);
          if (text.isEmpty()) continue;
          const auto it = drawn.widths.find(text);
          const int needW = it == drawn.widths.end() ? fm.horizontalAdvance(text) : it->second;
          if (it == drawn.widths.end() || needW > grid->columnWidth(c))
            report(grid, text, QSize(needW, fm.height()), QSize(std::min(narrowest, grid->columnWidth(c)), grid->rowHeight(r)));
        }
    }
  }
  for (QComboBox* combo : window->findChildren<QComboBox*>()) {
    if (!combo->isVisibleTo(window) || combo->currentText().isEmpty()) continue;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.currentText = combo->currentText();
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics fm(combo->font());
    const int need = fm.horizontalAdvance(combo->currentText());
    if (need > room.width() || fm.height() > room.height())
      report(combo, combo->currentText(), QSize(need, fm.height()), room.size());
  }
  // A spin box shows its value whole in its edit field.
  for (QAbstractSpinBox* spin : window->findChildren<QAbstractSpinBox*>()) {
    if (!spin->isVisibleTo(window) || spin->text().isEmpty()) continue;
    const QLineEdit* edit = spin->findChild<QLineEdit*>();
    if (!edit) continue;
    const QFontMetrics fm(edit->font());
    // The line edit keeps two pixels each side of its text.
    const QRect room = edit->contentsRect().marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
    const int need = fm.horizontalAdvance(spin->text());
    if (need > room.width() || fm.height() > room.height())
      report(spin, spin->text(), QSize(need, fm.height()), room.size());
  }
  // A list shorter than two rows stands for a spin box: it shows whole rows,
  // never its item cut nor part of the next one.
  for (QListView* list : window->findChildren<QListView*>()) {
    if (!list->isVisibleTo(window) || !list->model() || list->model()->rowCount(list->rootIndex()) == 0) continue;
    const int rows = list->model()->rowCount(list->rootIndex());
    const int rowHeight = list->sizeHintForRow(0);
    const int shown = list->viewport()->height();
    if (rowHeight <= 0 || shown >= 2 * rowHeight) continue;
    const int whole = shown / rowHeight;
    const int part = shown - whole * rowHeight;
    const QString first = list->model()->index(0, list->modelColumn(), list->rootIndex()).data().toString();
    if (whole == 0) report(list, first, QSize(list->viewport()->width(), rowHeight), list->viewport()->size());
    else if (rows > whole && part > kEdgePixelsForLists)
      report(list, first + "\" and " + QString::number(part) + " pixels of the next item \"",
             QSize(list->viewport()->width(), whole * rowHeight), list->viewport()->size());
  }
  return faults;
}

// The widgets whose children are the window's own controls; the parts that
// Qt builds inside its compound controls (a grid's views, a combo's list, a
// spin box's editor) are not walked.
bool HoldsControls(const QWidget* w) {
  if (qobject_cast<const QAbstractScrollArea*>(w)) return false;
  const QString cls = QString::fromLatin1(w->metaObject()->className());
  return cls.startsWith("kvt::") || cls == "QWidget" || cls == "QFrame" || cls == "QGroupBox" || cls == "QDialog" ||
         cls == "QStackedWidget" || cls == "QLabel" || cls == "QMainWindow";
}

constexpr int kEdgePixels = 2;

// The first text the grid draws (in its own coordinates) that meets `area`.
QString GridTextUnder(FlexGrid* grid, const QRect& area) {
  kvt::testing::TextRecorder drawn(grid->size());
  grid->render(&drawn);
  for (const auto& piece : drawn.pieces) {
    if (piece.text.trimmed().isEmpty()) continue;
    const QRectF text(piece.at.x(), piece.at.y() - piece.ascent, piece.width, piece.ascent + piece.descent);
    if (text.intersects(area)) return piece.text;
  }
  return {};
}

// Where a control paints, in its parent: a label with neither background,
// frame nor picture paints only its text.
QRect PaintedArea(const QWidget* w) {
  auto* label = qobject_cast<const QLabel*>(w);
  if (!label || label->autoFillBackground() || label->frameShape() != QFrame::NoFrame ||
      !label->pixmap().isNull() || Qt::mightBeRichText(label->text()) || label->testAttribute(Qt::WA_StyledBackground))
    return w->geometry();
  const QString text = label->text();
  if (text.trimmed().isEmpty()) return {};
  const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
  const QRect text_rect = label->fontMetrics().boundingRect(label->contentsRect(), flags, text);
  return text_rect.intersected(label->rect()).translated(label->pos());
}

QString Where(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Qt's own dialogs (files, printing) are laid out by Qt.
bool LaidOutByUs(const QWidget* window) {
  const QString windowClass = QString::fromLatin1(window->metaObject()->className());
  return windowClass.startsWith("kvt::") || windowClass == "QDialog" || windowClass == "QWidget";
}

// The controls of one window that cannot be seen or reached whole:
// "window/a over window/b", "window/a outside the window", and grid cells
// whose text is cut.
std::vector<std::string> LayoutFaults(QWidget* window) {
  std::vector<std::string> faults;
  if (!LaidOutByUs(window)) return faults;
  const std::string windowName = NameOf(window).toStdString();
  auto visible = [&](const QWidget* w) {
    return w->isVisibleTo(window) && w->width() > 1 && w->height() > 1 && !w->isWindow();
  };
  // `inScroll`: inside a scrolled page, which the viewport clips on purpose.
  std::function<void(QWidget*, bool)> walk = [&](QWidget* parent, bool inScroll) {
    std::vector<QWidget*> controls;  // in stacking order, bottom first
    for (QObject* o : parent->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && visible(w)) controls.push_back(w);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      QWidget* below = controls[i];
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        QWidget* above = controls[j];
        const QRect a = PaintedArea(above);
        const QRect b = PaintedArea(below);
        // Apart, or held by the one below; two controls whose edges meet
        // on a pixel or two (twips rounded to pixels) cover nothing.
        const QRect common = a.intersected(b);
        if (common.isEmpty() || common.width() <= kEdgePixels || common.height() <= kEdgePixels) continue;
        if (below->geometry().contains(above->geometry())) {
          // Held by the one below, unless that is a grid whose text it hides.
          const std::string key = windowName + "/" + NameOf(above).toStdString() + "/" + NameOf(below).toStdString();
          if (auto* grid = qobject_cast<FlexGrid*>(below); grid && !AllowedOverlaps().count(key)) {
            const QString hidden = GridTextUnder(grid, common.translated(-grid->pos()));
            if (!hidden.isEmpty())
              faults.push_back(windowName + "/" + NameOf(above).toStdString() + " (" + Where(a).toStdString() +
                               ") hides \"" + hidden.toStdString() + "\" of " + NameOf(grid).toStdString());
          }
          continue;
        }
        const std::string key = windowName + "/" + NameOf(above).toStdString() + "/" + NameOf(below).toStdString();
        if (AllowedOverlaps().count(key)) continue;
        faults.push_back(windowName + "/" + NameOf(above).toStdString() + " (" + Where(a).toStdString() +
                         ") lies over " + NameOf(below).toStdString() + " (" + Where(b).toStdString() + ")");
      }
    }
    for (QWidget* w : controls) {
      if (!inScroll) {
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!window->rect().contains(inWindow))
          faults.push_back(windowName + "/" + NameOf(w).toStdString() + " (" + Where(inWindow).toStdString() +
                           ") leaves the window (" + Where(window->rect()).toStdString() + ")");
      }
      if (auto* grid = qobject_cast<FlexGrid*>(w); grid && grid->Rows() > 0 && grid->Cols() > 0) {
        // Columns or rows that all but fit: the grid hides the end of its
        // last one behind its edge or a scroll bar, with less than that one
        // left to scroll to (a grid meant to scroll overruns by more).
        auto overrun = [&](const char* what, int length, int room, int last) {
          const int over = length - room;
          if (over > 0 && over < last)
            faults.push_back(windowName + "/" + NameOf(grid).toStdString() + ": its " + what + " overrun its inside by " +
                             std::to_string(over) + " pixels, hiding part of the last (" + std::to_string(length) +
                             " in " + std::to_string(room) + ")");
        };
        overrun("columns", grid->horizontalHeader()->length(), grid->viewport()->width(),
                grid->columnWidth(grid->Cols() - 1));
        overrun("rows", grid->verticalHeader()->length(), grid->viewport()->height(),
                grid->rowHeight(grid->Rows() - 1));
      }
      if (auto* grid = qobject_cast<FlexGrid*>(w)) {
        // The fixed rows and the first row below them.
        const QFontMetrics fm(grid->font());
        for (int row = 0; row <= grid->FixedRows() && row < grid->Rows(); ++row) {
          if (grid->rowHeight(row) == 0) continue;
          for (int col = 0; col < grid->Cols(); ++col) {
            const int width = grid->columnWidth(col);
            // Trailing blanks show nothing, cut or not.
            QString text = grid->TextMatrix(row, col);
            while (text.endsWith(' ')) text.chop(1);
            if (width == 0 || text.trimmed().isEmpty()) continue;
            QFont font = grid->font();
            if (grid->CellFontBoldAt(row, col)) font.setBold(true);
            const QFontMetrics cellFm(font);
            const int needW = grid->wordWrap() ? 0 : kvt::testing::GridCellTextNeed(*grid, row, col);
            const int needH = grid->wordWrap()
                                  ? cellFm.boundingRect(QRect(0, 0, width - 2, 100000), Qt::TextWordWrap, text).height()
                                  : cellFm.height();
            if (needW > width || needH > grid->rowHeight(row) + 1)
              faults.push_back(windowName + "/" + NameOf(grid).toStdString() + " cell " + std::to_string(row) +
                               "," + std::to_string(col) + ": \"" + text.toStdString() + "\" needs " +
                               std::to_string(needW) + "x" + std::to_string(needH) + ", has " +
                               std::to_string(width) + "x" + std::to_string(grid->rowHeight(row)));
          }
        }
      }
      if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()) walk(scroll->widget(), true);
      else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        if (QWidget* page = tabs->currentWidget()) walk(page, inScroll);
      } else if (HoldsControls(w)) walk(w, inScroll);
    }
  };
  walk(window, false);

  // Controls of different frames: one may cover the other (a button moved
  // over a caption), or a frame may cut a control it holds.
  struct Leaf {
    QWidget* w;
    QRect painted;  // in the window, within every frame around it
  };
  std::vector<Leaf> leaves;
  std::function<void(QWidget*, QRect)> collect = [&](QWidget* parent, QRect clip) {
    for (QObject* o : parent->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || !visible(w)) continue;
      const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
      if (parent != window && HoldsControls(parent) && !qobject_cast<QTabWidget*>(parent)) {
        const QRect room = parent->rect().adjusted(-kEdgePixels, -kEdgePixels, kEdgePixels, kEdgePixels);
        if (!room.contains(w->geometry()) && room.intersects(w->geometry()))
          faults.push_back(windowName + "/" + NameOf(w).toStdString() + " (" + Where(w->geometry()).toStdString() +
                           ") is cut by " + NameOf(parent).toStdString() + " (" +
                           Where(parent->rect()).toStdString() + ")");
      }
      const QRect shown = inWindow.intersected(clip);
      if (qobject_cast<QScrollArea*>(w)) {
        leaves.push_back({w, shown});  // its page scrolls inside it
        continue;
      }
      if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        if (QWidget* page = tabs->currentWidget()) collect(page, shown);
        continue;
      }
      if (HoldsControls(w) && !qobject_cast<QLabel*>(w)) {
        collect(w, shown);
        continue;
      }
      const QRect area = PaintedArea(w).translated(-w->pos()).translated(inWindow.topLeft()).intersected(clip);
      if (!area.isEmpty()) leaves.push_back({w, area});
    }
  };
  collect(window, window->rect());
  // Which of two controls paints last: the one whose branch comes later
  // under the frame that holds both.
  auto paintsAbove = [&](QWidget* a, QWidget* b) {
    std::vector<QWidget*> chainA, chainB;
    for (QWidget* w = a; w && w != window; w = w->parentWidget()) chainA.insert(chainA.begin(), w);
    for (QWidget* w = b; w && w != window; w = w->parentWidget()) chainB.insert(chainB.begin(), w);
    std::size_t i = 0;
    while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i]) ++i;
    if (i == chainA.size() || i == chainB.size()) return false;
    QWidget* holder = i == 0 ? window : chainA[i - 1];
    const QObjectList& order = holder->children();
    return order.indexOf(chainA[i]) > order.indexOf(chainB[i]);
  };
  for (std::size_t i = 0; i < leaves.size(); ++i)
    for (std::size_t j = i + 1; j < leaves.size(); ++j) {
      const Leaf& x = leaves[i];
      const Leaf& y = leaves[j];
      if (x.w->parentWidget() == y.w->parentWidget()) continue;  // siblings: walked above
      const QRect common = x.painted.intersected(y.painted);
      if (common.isEmpty() || common.width() <= kEdgePixels || common.height() <= kEdgePixels) continue;
      const Leaf& above = paintsAbove(x.w, y.w) ? x : y;
      const Leaf& below = &above == &x ? y : x;
      // A picture or a grid that the other lies wholly on holds it.
      if (below.painted.contains(above.painted)) continue;
      const std::string key = windowName + "/" + NameOf(above.w).toStdString() + "/" + NameOf(below.w).toStdString();
      if (AllowedOverlaps().count(key)) continue;
      faults.push_back(windowName + "/" + NameOf(above.w).toStdString() + " (" + Where(above.painted).toStdString() +
                       ") lies over " + NameOf(below.w).toStdString() + " (" + Where(below.painted).toStdString() +
                       ") of another frame");
    }
  return faults;
}

// How each grid draws the texts of its fixed rows and of the first row below
// them: every line within its cell, its start, its end, its top and its foot
// in sight (a title centred in a column narrower than it loses its start; a
// heading wrapped into more lines than its row holds loses its top).
std::vector<std::string> GridTextFaults(QWidget* window) {
  std::vector<std::string> faults;
  const std::string windowName = NameOf(window).toStdString();
  for (FlexGrid* grid : window->findChildren<FlexGrid*>()) {
    if (!grid->isVisibleTo(window) || grid->width() <= 1 || grid->Rows() == 0 || grid->Cols() == 0) continue;
    kvt::testing::TextRecorder drawn(grid->size());
    grid->render(&drawn);
    const int lastRow = std::min(grid->FixedRows(), grid->Rows() - 1);
    QWidget* view = grid->viewport();
    std::set<std::string> told;
    for (const auto& piece : drawn.pieces) {
      if (piece.text.trimmed().isEmpty()) continue;
      const QPointF middle(piece.at.x() + piece.width / 2, piece.at.y() + (piece.descent - piece.ascent) / 2);
      const QPoint inView = view->mapFrom(grid, middle.toPoint());
      if (!view->rect().contains(inView)) continue;
      const QModelIndex cell = grid->indexAt(inView);
      if (!cell.isValid() || cell.row() > lastRow || grid->rowHeight(cell.row()) == 0) continue;
      const QRect box = grid->visualRect(cell);
      const QRectF inGrid(view->mapTo(grid, box.topLeft()), box.size());
      const QRectF text(piece.at.x(), piece.at.y() - piece.ascent, piece.width, piece.ascent + piece.descent);
      QStringList cut;
      if (text.left() < inGrid.left() - 1) cut << "its start";
      if (text.right() > inGrid.right() + 2) cut << "its end";
      if (text.top() < inGrid.top() - 1) cut << "its top";
      if (text.bottom() > inGrid.bottom() + 2) cut << "its foot";
      if (cut.isEmpty()) continue;
      const std::string fault = windowName + "/" + NameOf(grid).toStdString() + " cell " + std::to_string(cell.row()) +
                                "," + std::to_string(cell.column()) + ": \"" + piece.text.toStdString() + "\" loses " +
                                cut.join(" and ").toStdString() + " (drawn at " +
                                Where(text.toAlignedRect()).toStdString() + " in " +
                                Where(inGrid.toAlignedRect()).toStdString() + ")";
      if (told.insert(fault).second) faults.push_back(fault);
    }
  }
  return faults;
}

// What every window shows of its figures, of its scrolled pages and of the
// bars that choose a number, Qt's own dialogs too:
// - a figure never ends in its separator ("14," for 14);
// - a page that scrolls inside an area opens with its top-left corner in
//   sight, not under the toolbar or the frame above it, and a grid with its
//   first scrollable row and column;
// - a bar that chooses the number its box shows stands where that number
//   puts its thumb, and where it has more than one value its page is no
//   larger than its range, so that its thumb takes at most half its groove
//   and is told from the groove left over;
// - a list's column headings and the entries of its first rows show whole,
//   neither cut nor elided.
// `filled`: the walk has written figures of its own into the window's
// counters, which no bar chose.
std::vector<std::string> ShownValueFaults(QWidget* window, bool filled) {
  std::vector<std::string> faults;
  const std::string windowName = NameOf(window).toStdString();
  auto shown = [&](const QWidget* w) { return w->isVisibleTo(window) && w->width() > 1 && w->height() > 1; };

  static const QRegularExpression dangling(R"(^\s*[+-]?\d[\d.]*[,.]\s*$)");
  auto figure = [&](const QString& where, const QString& text) {
    if (dangling.match(text).hasMatch())
      faults.push_back(windowName + "/" + where.toStdString() + ": \"" + text.toStdString() + "\" ends in its separator");
  };
  for (QLabel* label : window->findChildren<QLabel*>())
    if (shown(label) && !Qt::mightBeRichText(label->text())) figure(NameOf(label), label->text());
  for (QLineEdit* edit : window->findChildren<QLineEdit*>())
    if (shown(edit)) figure(NameOf(edit), edit->text());
  for (FlexGrid* grid : window->findChildren<FlexGrid*>()) {
    if (!shown(grid)) continue;
    for (int r = 0; r < grid->Rows(); ++r)
      for (int c = 0; c < grid->Cols(); ++c)
        figure(NameOf(grid) + QString(" cell %1,%2").arg(r).arg(c), grid->TextMatrix(r, c));
  }

  for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
    if (!shown(area)) continue;
    const QScrollBar* across = area->horizontalScrollBar();
    const QScrollBar* down = area->verticalScrollBar();
    if (across->value() != across->minimum() || down->value() != down->minimum()) continue;  // scrolled on purpose
    for (QObject* o : area->viewport()->children()) {
      auto* page = qobject_cast<QWidget*>(o);
      if (!page || !shown(page)) continue;
      if (page->x() < -kEdgePixels || page->y() < -kEdgePixels)
        faults.push_back(windowName + "/" + NameOf(page).toStdString() + " opens out of sight at " +
                         Where(page->geometry()).toStdString() + " of " + NameOf(area).toStdString() + " (" +
                         Where(QRect(area->mapTo(window, QPoint(0, 0)), area->size())).toStdString() + ")");
    }
  }

  // A grid opens with its first scrollable row and column in sight, whatever
  // cell its window makes current while it loads.
  for (FlexGrid* grid : window->findChildren<FlexGrid*>()) {
    if (filled || !shown(grid) || grid->Rows() == 0 || grid->Cols() == 0) continue;
    const std::string key = windowName + "/" + NameOf(grid).toStdString();
    if (ScrolledOnPurpose().count(key)) continue;
    QStringList hidden;
    if (grid->verticalScrollBar()->value() != grid->verticalScrollBar()->minimum())
      hidden << QString("row %1 (top row %2)").arg(grid->FixedRows()).arg(grid->TopRow());
    if (grid->horizontalScrollBar()->value() != grid->horizontalScrollBar()->minimum())
      hidden << QString("column %1 (scrolled %2 pixels)")
                    .arg(grid->FixedCols())
                    .arg(grid->horizontalScrollBar()->value() - grid->horizontalScrollBar()->minimum());
    if (!hidden.isEmpty())
      faults.push_back(key + " opens scrolled, its first " + hidden.join(" and ").toStdString() + " out of sight");
  }

  static const QRegularExpression number(R"(^\s*-?\d+\s*$)");
  for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
    if (filled || !shown(bar) || !bar->parentWidget()) continue;
    // The bars of scrolled areas and lists scroll them: they choose no number.
    if (qobject_cast<QAbstractScrollArea*>(bar->parentWidget()->parentWidget())) continue;
    // The box beside it on its line (or above or below a standing bar).
    const bool flat = bar->orientation() == Qt::Horizontal;
    QWidget* box = nullptr;
    int nearest = 0;
    for (QObject* o : bar->parentWidget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w == bar || !shown(w)) continue;
      QString text;
      if (auto* edit = qobject_cast<QLineEdit*>(w)) text = edit->text();
      else if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
      else continue;
      if (!number.match(text).hasMatch()) continue;
      const QRect b = bar->geometry(), g = w->geometry();
      const bool inLine = flat ? g.center().y() >= b.top() && g.center().y() <= b.bottom()
                               : g.center().x() >= b.left() && g.center().x() <= b.right();
      if (!inLine) continue;
      const int gap = flat ? std::max(g.left() - b.right(), b.left() - g.right())
                           : std::max(g.top() - b.bottom(), b.top() - g.bottom());
      if (gap > 2 * (flat ? b.height() : b.width())) continue;
      if (!box || gap < nearest) {
        box = w;
        nearest = gap;
      }
    }
    if (!box) continue;
    const QString boxText = qobject_cast<QLineEdit*>(box) ? static_cast<QLineEdit*>(box)->text()
                                                          : static_cast<QLabel*>(box)->text();
    const int value = boxText.trimmed().toInt();
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    QStyle* style = bar->style();
    const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, bar);
    const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    const int grooveLength = flat ? groove.width() : groove.height();
    const int thumbLength = flat ? thumb.width() : thumb.height();
    const int at = (flat ? thumb.left() - groove.left() : thumb.top() - groove.top());
    const int wanted = QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(),
                                                       std::clamp(value, bar->minimum(), bar->maximum()),
                                                       grooveLength - thumbLength, opt.upsideDown);
    const std::string name = windowName + "/" + NameOf(bar).toStdString();
    if (value < bar->minimum() || value > bar->maximum() || std::abs(at - wanted) > 1)
      faults.push_back(name + ": its thumb stands at " + std::to_string(at) + " of " + std::to_string(grooveLength) +
                       " while " + NameOf(box).toStdString() + " shows \"" + boxText.toStdString() + "\" (range " +
                       std::to_string(bar->minimum()) + ".." + std::to_string(bar->maximum()) + ")");
    // The thumb's share of the groove is its page's share of the values
    // (a short bar keeps the style's least thumb, whatever its page).
    if (bar->maximum() > bar->minimum() && bar->pageStep() > bar->maximum() - bar->minimum())
      faults.push_back(name + ": its thumb takes " + std::to_string(thumbLength) + " of its groove's " +
                       std::to_string(grooveLength) + " pixels for the values " + std::to_string(bar->minimum()) +
                       ".." + std::to_string(bar->maximum()) + " (page " + std::to_string(bar->pageStep()) + ")");
  }

  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
    if (!shown(view) || qobject_cast<FlexGrid*>(view) || !view->model()) continue;
    if (qobject_cast<QTableView*>(view->parentWidget())) continue;  // a grid's frozen rows or columns
    for (QHeaderView* h : view->findChildren<QHeaderView*>()) {
      if (h->orientation() != Qt::Horizontal || !h->isVisibleTo(window) || !h->model()) continue;
      const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
      for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s)) continue;
        const QString text = h->model()->headerData(s, Qt::Horizontal).toString();
        if (text.isEmpty()) continue;
        if (h->defaultAlignment().toInt() & Qt::TextWordWrap) {
          // A wrapping heading: its lines fit the header's height.
          const int room = h->sectionSize(s) - 2 * margin;
          const QRect lines = h->fontMetrics().boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text);
          if (lines.width() > room || lines.height() > h->height())
            faults.push_back(windowName + "/" + NameOf(view).toStdString() + " header \"" + text.toStdString() +
                             "\" needs " + std::to_string(lines.width()) + "x" + std::to_string(lines.height()) +
                             ", has " + std::to_string(room) + "x" + std::to_string(h->height()));
          continue;
        }
        const int need = h->fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (need > h->sectionSize(s))
          faults.push_back(windowName + "/" + NameOf(view).toStdString() + " header \"" + text.toStdString() +
                           "\" needs " + std::to_string(need) + ", has " + std::to_string(h->sectionSize(s)));
      }
    }
    // The entries of the first rows, past the first column (which may carry
    // an icon and takes the room left over).
    auto* table = qobject_cast<QTableView*>(view);
    auto* tree = qobject_cast<QTreeView*>(view);
    if (!table && !tree) continue;
    const QModelIndex root = view->rootIndex();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int r = 0; r < std::min(view->model()->rowCount(root), 20); ++r)
      for (int c = 1; c < view->model()->columnCount(root); ++c) {
        const QModelIndex index = view->model()->index(r, c, root);
        const QRect cell = view->visualRect(index);
        if (cell.isEmpty() || !view->viewport()->rect().intersects(cell)) continue;
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty()) continue;
        QFont font = view->font();
        if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>()) font = f.value<QFont>();
        const int need = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
        if (need > cell.width())
          faults.push_back(windowName + "/" + NameOf(view).toStdString() + " row " + std::to_string(r) + " column " +
                           std::to_string(c) + ": \"" + text.toStdString() + "\" needs " + std::to_string(need) +
                           ", has " + std::to_string(cell.width()));
      }
  }
  return faults;
}

// The figures a run writes: a counter (a framed label) that shows 0 when its
// window opens gets the largest a development leaves ("3478761" columns of
// 55 numbers; "114,08" for a figure with decimals), its leading blank kept.
void FillRunTimeFigures(QWidget* window) {
  static const QRegularExpression zero("^( ?)0([.,]0+)?$");
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label->window() != window || !label->isVisibleTo(window) || label->frameShape() == QFrame::NoFrame) continue;
    const QRegularExpressionMatch m = zero.match(label->text());
    if (m.hasMatch()) label->setText(m.captured(1) + (m.captured(2).isEmpty() ? "3478761" : "114,08"));
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::processEvents();
}

// What the window system and the program's own drawing would cut:
// - a window of its own narrower than its title, which its title bar then
//   elides ("Nome sis...ezzo.cna");
// - a text a control of the program's own draws (a chart's scale) reaching
//   past the control's edge, where it is cut ("100" reading "10").
std::vector<std::string> DrawnTextFaults(QWidget* window) {
  std::vector<std::string> faults;
  const std::string name = NameOf(window).toStdString();
  if (window->isWindow() && !qobject_cast<Serovanta*>(window) && !window->windowTitle().isEmpty()) {
    // A title longer than the screen is wide cannot show whole.
    const int screenWidth = window->screen() ? window->screen()->availableGeometry().width() - 16 : 100000;
    const int need = std::min(TitleBarWidth(window->windowTitle()), screenWidth);
    if (window->width() < need)
      faults.push_back(name + ": title \"" + window->windowTitle().toStdString() + "\" needs " + std::to_string(need) +
                       " px, has " + std::to_string(window->width()));
  }
  // A child window: the room its title bar leaves the title beside its
  // buttons, at the title bar's font.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && !sub->windowTitle().isEmpty()) {
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.text = sub->windowTitle();
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = int(sub->windowState());
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    const QRect room = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, sub);
    const int need = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(sub->windowTitle());
    if (room.width() < need)
      faults.push_back(name + ": title \"" + sub->windowTitle().toStdString() + "\" needs " + std::to_string(need) +
                       " px, has " + std::to_string(room.width()));
  }
  // A dialog widened to its title: its controls take the width it grew by,
  // and leave no empty band beside them.
  if (window->property("kvtWidenedToTitleFrom").isValid()) {
    const int grown = window->width() - window->property("kvtWidenedToTitleFrom").toInt();
    int left = window->width(), right = 0;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isVisibleTo(window) || w->isWindow()) continue;
      left = std::min(left, w->x());
      right = std::max(right, w->x() + w->width());
    }
    if (right > 0 && window->width() - right > std::max(grown / 2, 16))
      faults.push_back(name + ": widened to its title from " +
                       std::to_string(window->property("kvtWidenedToTitleFrom").toInt()) + ", its controls from " +
                       std::to_string(left) + " to " + std::to_string(right) + " of " + std::to_string(window->width()));
  }
  std::vector<QWidget*> drawn{window};
  for (QWidget* w : window->findChildren<QWidget*>()) drawn.push_back(w);
  for (QWidget* w : drawn) {
    // The program's own controls that draw themselves, not its windows.
    if (!w->isVisibleTo(window) || w->metaObject()->superClass() != &QWidget::staticMetaObject) continue;
    if (QString::fromLatin1(w->metaObject()->className()).startsWith('Q') || w == window) continue;
    kvt::testing::TextRecorder recorder(w->size());
    w->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    for (const kvt::testing::TextRecorder::Piece& piece : recorder.pieces)
      if (piece.at.x() < -0.5 || piece.at.x() + piece.width > w->width() + 0.5)
        faults.push_back(name + "/" + NameOf(w).toStdString() + ": \"" + piece.text.toStdString() + "\" drawn from " +
                         std::to_string(static_cast<int>(piece.at.x())) + " to " +
                         std::to_string(static_cast<int>(std::ceil(piece.at.x() + piece.width))) + ", wider than " +
                         std::to_string(w->width()));
  }
  return faults;
}

// A laptop's screen of 1366 x 768 pixels, less the taskbar (40 pixels at the
// bottom): a work area of 1366 x 728. A window's frame takes a 31-pixel
// title bar and 8-pixel borders, so its client area can be at most
// 1350 x 689 to lie whole on that screen; a window inside the main window
// (an MDI child) lies in the main window's area, the main window maximized
// on that screen (a 23-pixel title bar, no borders: a client area of
// 1366 x 705, less its menus, toolbar and status bar).
constexpr int kWorkAreaWidth = 1366, kWorkAreaHeight = 768 - 40;
constexpr int kTitleBarHeight = 31, kFrameBorder = 8, kMaximizedTitleBarHeight = 23;
constexpr int kMaximizedClientHeight = kWorkAreaHeight - kMaximizedTitleBarHeight;
constexpr int kFitWidth = kWorkAreaWidth - 2 * kFrameBorder;
constexpr int kFitHeight = kWorkAreaHeight - kTitleBarHeight - kFrameBorder;

// "window: ... taller than ..." when the window cannot lie whole on that
// screen. `mdiChrome`: what the main window takes around its area (menus,
// toolbar, status bar), for the windows inside it.
std::vector<std::string> ScreenFitFaults(QWidget* window, int mdiChrome) {
  std::vector<std::string> faults;
  if (qobject_cast<Serovanta*>(window)) return faults;  // maximized to the screen
  const std::string name = NameOf(window).toStdString();
  QSize room(kFitWidth, kFitHeight);
  QSize size = window->size();
  std::string where = "a 1366x768 screen's work area";
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    size = sub->size();
    room = QSize(kWorkAreaWidth, kMaximizedClientHeight - mdiChrome);
    where = "the main window's area on a 1366x768 screen";
  }
  if (size.height() > room.height())
    faults.push_back(name + ": " + std::to_string(size.height()) + " px tall, taller than " + where + " (" +
                     std::to_string(room.height()) + ")");
  if (size.width() > room.width())
    faults.push_back(name + ": " + std::to_string(size.width()) + " px wide, wider than " + where + " (" +
                     std::to_string(room.width()) + ")");
  return faults;
}

// Checks each modal window that comes up while `open` runs, then closes it.
class ModalWalker {
 public:
  std::map<std::string, std::set<std::string>> faults;
  std::vector<std::string> seen;

  void Run(const std::function<void()>& open) { kvt::testing::ForEachModalWindow(open, [this](QWidget* w) { Check(w); }); }
  // As the window opens, then with the figures a run writes in it.
  void Check(QWidget* window) {
    seen.push_back(NameOf(window).toStdString());
    // A file dialog lists its folder as it is read: measured once it has.
    if (auto* files = window->findChild<QTreeView*>("treeView"); files && qobject_cast<QFileDialog*>(window)) {
      for (int i = 0; i < 500 && files->model()->rowCount(files->rootIndex()) == 0; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QApplication::processEvents();
    }
    Measure(window, false);
    FillRunTimeFigures(window);
    Measure(window, true);
    // The captions of the colour palette a window shows over its controls
    // on "Cambia Colori".
    for (ReceiptColourFrame* palette : window->findChildren<ReceiptColourFrame*>()) {
      if (palette->isVisibleTo(window)) continue;
      palette->show();
      for (const std::string& f : CaptionsThatDoNotFit(window)) faults[NameOf(window).toStdString()].insert(f);
      palette->hide();
    }
  }
  // Menus, toolbar and status bar of the main window, around its area.
  int mdiChrome = 0;
  void Measure(QWidget* window, bool filled) {
    for (const std::string& f : ScreenFitFaults(window, mdiChrome)) faults[NameOf(window).toStdString()].insert(f);
    for (const std::string& f : CaptionsThatDoNotFit(window)) faults[NameOf(window).toStdString()].insert(f);
    for (const std::string& f : LayoutFaults(window)) faults[NameOf(window).toStdString()].insert(f);
    for (const std::string& f : ShownValueFaults(window, filled)) faults[NameOf(window).toStdString()].insert(f);
    for (const std::string& f : DrawnTextFaults(window)) faults[NameOf(window).toStdString()].insert(f);
    if (LaidOutByUs(window))
      for (const std::string& f : GridTextFaults(window)) faults[NameOf(window).toStdString()].insert(f);
  }
  std::string All() const {
    std::string all;
    for (const auto& [window, list] : faults)
      for (const std::string& f : list)
        if (!StillToMendHolds(f)) all += f + "\n";
    return all;
  }
  // Whether some fault found begins with `start`.
  bool Finds(const std::string& start) const {
    for (const auto& [window, list] : faults)
      for (const std::string& f : list)
        if (f.rfind(start, 0) == 0) return true;
    return false;
  }
};

// A 5 x 25 crossword holding 1..25 in every row, kept as the only scheme.
void FillCrosswordForWalk(ProgramState& s) {
  CrosswordState& cw = s.crossword;
  cw.CrosswordRows = 5;
  cw.CrosswordColumns = 25;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 25; ++c) cw.CrosswordGrid(r, c) = static_cast<std::int16_t>(1 + (c + 5 * r) % 25);
  cw.CrosswordName = "venticinque";
  for (const auto& old : std::filesystem::directory_iterator(s.home / "andor"))
    if (old.path().extension() == ".sck") std::filesystem::remove(old.path());
  ASSERT_TRUE(CrosswordEditor(s).WriteScheme(cw.CrosswordName, {}, 1));
}

// The main window and its children, each panel of the prediction board, and
// every window the program opens by name.
void WalkTheMainWindowAndEveryWindowByName(Serovanta& main, ModalWalker& walker) {
  {
    // The main window's chrome as it stands on that screen (a narrower
    // window wraps its toolbar).
    const QSize before = main.size();
    main.resize(kWorkAreaWidth, kMaximizedClientHeight);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    walker.mdiChrome = main.height() - main.mdiArea()->height();
    main.resize(before);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
  }
  walker.Check(&main);
  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) walker.Check(sub->widget());
  if (auto* board = qobject_cast<Pronostico*>(main.predictionBoard())) {
    for (int command : {6, 10, 11}) {
      board->CommandButton(command)->click();
      QApplication::processEvents();
      walker.Check(board);
    }
  }
  const std::vector<std::string> windows = main.AvailableWindows();
  EXPECT_GE(windows.size(), 10u);
  for (const std::string& name : windows) {
    SCOPED_TRACE(name);
    walker.Run([&] { main.OpenWindow(name); });
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) walker.Check(sub->widget());
  }
}

}  // namespace

using kvt::testing::FreshProgram;

TEST(FirstStart, TheBoardsDoNotOverlapAndDialogsOpenOverTheMainWindow) {
  FreshProgram p;
  QWidget* conditions = nullptr;
  QWidget* prediction = nullptr;
  for (QMdiSubWindow* sub : p.main->mdiArea()->subWindowList()) {
    if (qobject_cast<CondizioniInGioco*>(sub->widget())) conditions = sub;
    if (qobject_cast<Pronostico*>(sub->widget())) prediction = sub;
  }
  ASSERT_NE(conditions, nullptr);
  ASSERT_NE(prediction, nullptr);
  EXPECT_FALSE(conditions->geometry().intersects(prediction->geometry()))
      << "conditions at " << conditions->x() << "," << conditions->y() << " prediction at " << prediction->x() << ","
      << prediction->y() << " " << prediction->width() << "x" << prediction->height();
  EXPECT_TRUE(p.main->mdiArea()->rect().contains(conditions->geometry()));
  EXPECT_TRUE(p.main->mdiArea()->rect().contains(prediction->geometry()));

  // A dialog with no stored place opens centred over the main window (here
  // made smaller than the offscreen screen of 800 by 600 pixels).
  p.main->setGeometry(120, 60, 640, 480);
  QApplication::processEvents();
  QPoint centre;
  QTimer::singleShot(0, [&] {
    if (QWidget* d = QApplication::activeModalWidget()) {
      centre = d->frameGeometry().center();
      d->close();
    }
  });
  p.main->OpenWindow("Quote");
  const QPoint mainCentre = p.main->frameGeometry().center();
  EXPECT_LE((centre - mainCentre).manhattanLength(), 40) << centre.x() << "," << centre.y();
}

TEST(CaptionFit, EveryWindowOfTheProgramShowsItsCaptionsAndControlsWhole) {
  FreshProgram p;
  Serovanta& main = *p.main;
  // A shop with all its data: the receipts and posters show its lines.
  p.state.settings.ShopKind = 1;
  p.state.settings.ShopName = "Bianchi & Figli";
  p.state.settings.ShopStreet = "Via Roma 12";
  p.state.settings.ShopTown = "Torino";
  p.state.settings.ShopPhone = "011 555123";

  ModalWalker walker;
  WalkTheMainWindowAndEveryWindowByName(main, walker);

  // The crossword editor and the open dialog's preview at their narrowest
  // columns: a 5 x 25 grid holding 1..25.
  FillCrosswordForWalk(p.state);
  walker.Run([&] { main.OpenWindow("Cruciverba"); });
  walker.Run([&] { ShowCruciverbaApri(p.state, &main); });

  // The prize poster's preview as it opens.
  walker.Run([&] {
    Montepremi poster(p.state, &main);
    poster.PulsanteGiu(0)->click();
  });
  EXPECT_NE(std::find(walker.seen.begin(), walker.seen.end(), "frm_PrinterPreview"), walker.seen.end());

  // The page preview "Anteprima di stampa" over two recorded pages.
  {
    QtPrinter printer(kPdfPrinterName);
    QtPrintUi ui;
    EasyPrint doc(printer, ui);
    doc.Anteprima(true);
    doc.PrintLeft(20, 20, "Foglio 1");
    doc.NewPage();
    doc.PrintLeft(20, 20, "Foglio 2");
    doc.NewPage();
    F_Anteprima preview(ui, &main);
    preview.Init(doc);
    preview.ShowFirstPage();
    preview.show();
    QApplication::processEvents();
    // Its page stands larger than its view, and scrolls in it: only its size is measured.
    walker.seen.push_back(NameOf(&preview).toStdString());
    for (const std::string& f : ScreenFitFaults(&preview, 0)) walker.faults["F_Anteprima"].insert(f);
  }

  // The file dialog in Italian, on a folder of the files the program
  // offers: pictures, sheets, texts.
  {
    const std::unique_ptr<QTranslator> italian = InstallQtItalianTranslations();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTemporaryDir folder;
    for (const char* name : {"disegno.gif", "disegno.bmp", "tabella.xlsx", "sistema.txt"}) {
      QFile file(folder.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(2000, 'x'));
    }
    walker.Run([&] {
      ShowFileDialog(p.state, &main, 1, "Apri", "", "Tutti i file|*.*|",
                     folder.path().toStdString(), "");
    });
    QLocale::setDefault(before);
    EXPECT_NE(std::find(walker.seen.begin(), walker.seen.end(), "QFileDialog"), walker.seen.end());
  }

  // The print menu's "Imposta stampa", the choice of the printer.
  walker.Run([&] { ChooseProgramPrinter(p.state, &main); });
  EXPECT_NE(std::find(walker.seen.begin(), walker.seen.end(), "ImpostaStampaSistema"), walker.seen.end());

  // The help viewer, with a search listed.
  main.ShowHelp();
  ASSERT_NE(main.helpViewer(), nullptr);
  main.helpViewer()->Search("sviluppo");
  walker.Check(main.helpViewer());

  // The message box in its styles, under a long title as a system's name
  // makes it; the platform's box too.
  const std::string longTitle = "Nome sistema = sistema di prova di mezzo.cna";
  for (int style : {100, 101, 103, 104, 105, 106, 112, 113, 114, 120}) {
    Avviso box(&main);
    MessageRequest request;
    request.style = style;
    request.caption = longTitle;
    request.lines = {"Il sistema ( kvt0.cna ) Non esiste o e stato manomesso!",
                     "Questo potrebbe succedere anche scaricando un aggiornamento",
                     "del programma, Può darsi che nell'aggiornamento", "sia stata aggiunta qualche altra condizione."};
    box.Present(request);
    QApplication::processEvents();
    walker.Check(&box);
    box.reject();
  }
  walker.Run([&] {
    p.state.shell.MsgTitle = longTitle;
    p.state.shell.MsgText = "File gia esistente  = prova.cna\nSostituire il file?";
    p.state.shell.MsgStyle = 4 + 48;
    ShowPlatformMessage(p.state.shell, &main);
  });
  EXPECT_NE(std::find(walker.seen.begin(), walker.seen.end(), "QMessageBox"), walker.seen.end());

  const std::string all = walker.All();
  EXPECT_TRUE(all.empty()) << all;
  // The walk reached every window opened by name.
  for (const char* window : {"GestioneSistemi", "GestioneSalva", "Sviluppatore", "Collegamento", "CollegamentoAgg",
                             "Ricerca", "Quote", "Links", "ColonneSulVideo", "GestioneUnione", "Guida"})
    EXPECT_NE(std::find(walker.seen.begin(), walker.seen.end(), window), walker.seen.end()) << window;
}

// Every window opened by name over a small developed system with the
// condition statistics on: the editors open with their statistics panels,
// filled from the archive, and the analyses count over the system.
TEST(CaptionFit, OverASmallSystemEveryWindowShowsItsStatisticsWhole) {
  FreshProgram p(FreshProgram::kAsTheProgram);
  Serovanta& main = *p.main;
  ASSERT_NO_FATAL_FAILURE(DevelopFirstNumbers(p, 7, 21));
  p.state.system.StatisticsSwitch = 1;
  ModalWalker walker;
  WalkTheMainWindowAndEveryWindowByName(main, walker);
  EXPECT_NE(std::find(walker.seen.begin(), walker.seen.end(), "CondizAmbata"), walker.seen.end());
  const std::string all = walker.All();
  EXPECT_TRUE(all.empty()) << all;
  for (const auto& [fault, what] : StillToMend())
    EXPECT_TRUE(walker.Finds(fault)) << fault << " is whole now: take it off the list";
}

// The program as a user first meets it, at the main window's first size:
// numbers clicked, "Sviluppa", the figures of a large run in the counters.
// The board keeps all 55 numbers in sight (the counters never widen over
// its tenth column), and the board and the windows that show the run's
// results are whole.
TEST(CaptionFit, AfterADevelopmentTheBoardAndTheWindowsShowingItsResultsAreWhole) {
  FreshProgram p(FreshProgram::kAsTheProgram);
  Serovanta& main = *p.main;
  auto* board = qobject_cast<Pronostico*>(main.predictionBoard());
  ASSERT_NE(board, nullptr);
  auto* grid = board->findChild<FlexGrid*>("MSFlexGrid3");
  ASSERT_NE(grid, nullptr);
  auto click = [&](int n) {
    const QModelIndex cell = grid->model()->index((n - 1) / 10, (n - 1) % 10);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  };
  // Every number's cell lies whole in the board's sight: inside the grid's
  // frame, under no other control of the board.
  auto hiddenNumbers = [&] {
    std::string hidden;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    auto* frame = board->findChild<QWidget*>("Frame1");
    auto* counters = board->findChild<QWidget*>("Frame2_0");
    const QRect sight = QRect(frame->mapTo(board, QPoint(0, 0)), frame->size()).intersected(board->rect());
    const QRect countersArea(counters->mapTo(board, QPoint(0, 0)), counters->size());
    for (int n = 1; n <= 55; ++n) {
      const QRect cell = grid->visualRect(grid->model()->index((n - 1) / 10, (n - 1) % 10));
      const QRect onBoard(grid->viewport()->mapTo(board, cell.topLeft()), cell.size());
      if (!grid->viewport()->rect().contains(cell) || !sight.contains(onBoard) || onBoard.intersects(countersArea))
        hidden += " " + std::to_string(n);
    }
    return hidden;
  };
  EXPECT_EQ(hiddenNumbers(), "");

  // A ten-number integral system, developed and saved: the saved systems'
  // list shows its title.
  for (int n = 1; n <= 10; ++n) click(n);
  board->CommandButton(0)->click();
  ASSERT_TRUE(p.WaitUntilSettled());
  EXPECT_EQ(p.state.columns.StoredColumnCount, 252);
  EXPECT_EQ(hiddenNumbers(), "") << "after a development of 10 numbers";
  p.state.system.CurrentSystemName = "dieci";
  ASSERT_TRUE(p.services.SaveCurrentSystem(p.state));

  // Every number in play: 3478761 columns, and a reduction's factor as a
  // reduced run writes it.
  for (int n = 11; n <= 55; ++n) click(n);
  board->CommandButton(0)->click();
  ASSERT_TRUE(p.WaitUntilSettled());
  EXPECT_EQ(board->Counter(4).trimmed(), "3478761");
  p.hooks.SetBoardCounter(8, "114,08");
  QApplication::processEvents();
  EXPECT_EQ(hiddenNumbers(), "") << "after a development of 55 numbers";

  ModalWalker walker;
  walker.Check(&main);
  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) walker.Check(sub->widget());
  for (int command : {6, 10, 11}) {
    board->CommandButton(command)->click();
    QApplication::processEvents();
    walker.Check(board);
    EXPECT_EQ(hiddenNumbers(), "") << "with panel " << command;
  }
  // The windows that show the run's results and the saved systems.
  for (const char* name : {"GestioneSistemi", "GestioneUnione", "ColonneSulVideo", "Quote"}) {
    SCOPED_TRACE(name);
    walker.Run([&] { main.OpenWindow(name); });
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) walker.Check(sub->widget());
  }
  EXPECT_NE(std::find(walker.seen.begin(), walker.seen.end(), "GestioneSistemi"), walker.seen.end());
  const std::string all = walker.All();
  EXPECT_TRUE(all.empty()) << all;
}

// A small system as a shop sells it: seven numbers on a few slips, a
// reduction that keeps one column of every fourteen, and a saved system
// whose title is longer than its column. The board's figures, the slip
// print window's bars and the saved systems' lists show them whole.
TEST(CaptionFit, ASmallSystemItsFactorAndALongTitleShowWhole) {
  FreshProgram p(FreshProgram::kAsTheProgram);
  Serovanta& main = *p.main;
  auto* board = qobject_cast<Pronostico*>(main.predictionBoard());
  ASSERT_NE(board, nullptr);
  ASSERT_NO_FATAL_FAILURE(DevelopFirstNumbers(p, 7, 21));
  p.state.system.SystemTitle = "Ridotto Gar. di 1 '4' con 5";
  p.state.system.CurrentSystemName = "ridotto";
  ASSERT_TRUE(p.services.SaveCurrentSystem(p.state));
  p.state.columns.RepresentedColumnCount = 294;
  p.state.columns.FinalColumnCount = 21;
  board->RefreshPredictionBoard();
  EXPECT_EQ(board->Counter(8).trimmed(), "14");

  ModalWalker walker;
  walker.Check(board);
  // The win analyses too, measured once their counts over the system end.
  for (const char* name : {"ImpostaStampa", "GestioneSistemi", "GestioneUnione", "Comfronto2", "Comfronto",
                           "Confrontiamo", "Tortaa"}) {
    SCOPED_TRACE(name);
    walker.Run([&] { main.OpenWindow(name); });
    EXPECT_NE(std::find(walker.seen.begin(), walker.seen.end(), name), walker.seen.end());
  }
  const std::string all = walker.All();
  EXPECT_TRUE(all.empty()) << all;
}

// A window opened again comes back where it was: "Imposta sistema" six times
// over, and every window opened by name twice (the boards' child windows,
// the dialogs and the windows these open).
TEST(WindowPlaces, AWindowOpenedAgainComesBackWhereItWas) {
  FreshProgram p;
  Serovanta& main = *p.main;
  // Where each window that opening `name` shows first appears, by window.
  using Places = std::map<std::string, QPoint>;
  auto placesOf = [&](const std::string& name) {
    Places places;
    QTimer timer;
    timer.setInterval(15);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      places.emplace(NameOf(modal).toStdString(), modal->geometry().topLeft());
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      else modal->close();
    });
    const QList<QMdiSubWindow*> before = main.mdiArea()->subWindowList();
    timer.start();
    main.OpenWindow(name);
    timer.stop();
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
      if (before.contains(sub)) continue;
      QApplication::processEvents();
      places.emplace(NameOf(sub->widget()).toStdString(), sub->pos());
      sub->close();
    }
    QApplication::processEvents();
    return places;
  };
  auto expectSame = [](const Places& first, const Places& again) {
    for (const auto& [window, place] : again)
      if (first.count(window)) {
        EXPECT_EQ(place, first.at(window)) << window;
      }
  };
  const Places setUp = placesOf("Sviluppatore");
  ASSERT_EQ(setUp.count("Sviluppatore"), 1u);
  for (int i = 2; i <= 6; ++i) {
    SCOPED_TRACE("opening " + std::to_string(i));
    expectSame(setUp, placesOf("Sviluppatore"));
  }
  for (const std::string& name : main.AvailableWindows()) {
    SCOPED_TRACE(name);
    const Places first = placesOf(name);
    expectSame(first, placesOf(name));
  }
}
