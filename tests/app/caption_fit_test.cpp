// Every caption fits its control at the control's font: the main window, its
// boards and every window it opens by name (with the dialogs they open) are
// walked offscreen. A caption that its window's own layout makes too long is
// listed below with the reason.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEngine>
#include <QPaintDevice>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/text_recorder.h"
#include "app/guida.h"
#include "app/serovanta.h"
#include "app/startup.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "core/program_state.h"
#include "core/shell_hooks.h"
#include "crossword/crossword_editor.h"
#include "crossword/ui/cruciverba_apri.h"
#include "platform/flex_grid.h"
#include "platform/avviso.h"
#include "system/ui/pronostico.h"
#include "fresh_program.h"

using namespace kvt;

namespace {

// "window/control": why the caption may stay longer than its control.
const std::map<std::string, std::string>& KnownExceptions() {
  static const std::map<std::string, std::string> exceptions = {};
  return exceptions;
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
      const QString text = label->text();
      if (text.trimmed().isEmpty() || Qt::mightBeRichText(text)) continue;
      const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                        -label->margin());
      const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
      const QRect need = fm.boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000),
                                         flags | int(label->alignment()), text);
      int needW = 0;
      if (!label->wordWrap())
        for (const QString& line : text.split('\n'))
          needW = std::max(needW, fm.horizontalAdvance(line) + std::max(0, label->indent()));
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
  return faults;
}

// Checks each modal window that comes up while `open` runs, then closes it.
class ModalWalker {
 public:
  std::map<std::string, std::vector<std::string>> faults;
  std::vector<std::string> seen;

  void Run(const std::function<void()>& open) { kvt::testing::ForEachModalWindow(open, [this](QWidget* w) { Check(w); }); }
  void Check(QWidget* window) {
    seen.push_back(NameOf(window).toStdString());
    for (const std::string& f : CaptionsThatDoNotFit(window)) faults[NameOf(window).toStdString()].push_back(f);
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
  CrosswordEditor(s).WriteScheme(cw.CrosswordName, {}, 1);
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

TEST(CaptionFit, EveryWindowOfTheProgramShowsItsCaptionsWhole) {
  FreshProgram p;
  Serovanta& main = *p.main;

  ModalWalker walker;
  walker.Check(&main);
  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) walker.Check(sub->widget());

  // Each panel of the prediction board.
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

  // The crossword editor and the open dialog's preview at their narrowest
  // columns: a 5 x 25 grid holding 1..25.
  FillCrosswordForWalk(p.state);
  walker.Run([&] { main.OpenWindow("Cruciverba"); });
  walker.Run([&] { ShowCruciverbaApri(p.state, &main); });

  // The help viewer, with a search listed.
  main.ShowHelp();
  ASSERT_NE(main.helpViewer(), nullptr);
  main.helpViewer()->Search("sviluppo");
  walker.Check(main.helpViewer());

  // The message box in its styles.
  for (int style : {100, 101, 103, 104, 105, 106, 112, 113, 114, 120}) {
    Avviso box(&main);
    MessageRequest request;
    request.style = style;
    request.caption = "Avviso:";
    request.lines = {"Il sistema ( kvt0.cna ) Non esiste o e stato manomesso!",
                     "Questo potrebbe succedere anche scaricando un aggiornamento",
                     "del programma, Può darsi che nell'aggiornamento", "sia stata aggiunta qualche altra condizione."};
    box.Present(request);
    QApplication::processEvents();
    walker.Check(&box);
    box.reject();
  }

  std::string all;
  for (const auto& [window, list] : walker.faults)
    for (const std::string& f : list) all += f + "\n";
  EXPECT_TRUE(all.empty()) << all;
  // The walk reached every window opened by name.
  for (const char* window : {"GestioneSistemi", "GestioneSalva", "Sviluppatore", "Collegamento", "CollegamentoAgg",
                             "Ricerca", "Quote", "Links", "ColonneSulVideo", "GestioneUnione", "Guida"})
    EXPECT_NE(std::find(walker.seen.begin(), walker.seen.end(), window), walker.seen.end()) << window;
}
