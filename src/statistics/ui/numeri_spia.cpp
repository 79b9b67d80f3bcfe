/*
 * Shows, for each of the 55 numbers, the ten numbers that most or least often follow it in the
 * selected later draws. LoadSpyDraws reads the archive through RunEngine, stores the draws in
 * draws_ and then starts ComputeSpyNumbers, which runs a second job on a copy of them and ends in
 * ShowResult. Changing a check box or radio button repeats only the second stage, on the draws
 * already in memory. The settings button repeats both.
 */
#include "statistics/ui/numeri_spia.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include "archive/archive_files.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/cancel_button.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

// One heading row plus three rows for each of the 55 numbers: 1 + 3 * 55 = 166. ShowResult relies
// on this, as its last row is 165.
constexpr int kRows = 166;
constexpr std::int32_t kSpyGreen = RgbLong(0, 64, 0);
constexpr std::int32_t kFollowerRed = RgbLong(255, 0, 0);
constexpr std::int32_t kFollowerBlue = RgbLong(0, 0, 192);

// Brings either the draws or an error text back from the reading job. After a failure draws is
// empty, and moving it into the window then also discards what was loaded before.
struct SpyLoad {
  std::string error;
  std::vector<StatDraw> draws;
};

}  // namespace

NumeriSpia::NumeriSpia(ProgramState& state, StatisticsLinks links) : StatisticsWindow(state, std::move(links), 27, 28) {
  setWindowTitle(QStringLiteral(" I primi 10 numeri Spia:"));
  grid_ = new FlexGrid(this);
  grid_->setObjectName("MSFlexNP");
  grid_->SetRows(kRows);
  // Column 0 describes the spy number itself and columns 1 to 10 its followers, ranked in the
  // order the result gives them.
  grid_->SetCols(11);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(1);
  for (int c = 0; c < 11; ++c) {
    grid_->SetColWidth(c, 700);
    grid_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int c = 1; c <= 10; ++c) grid_->SetTextMatrix(0, c, QString::fromStdString(Str(c)));

  frameChecks_ = new QGroupBox(QStringLiteral("Estrazioni da elaborare dopo il numero Spia:"), this);
  frameChecks_->setObjectName("FrameEstrazioni");
  static const char* const kChecks[] = {"Prima Estrazione", "Seconda Estrazione", "Terza Estrazione",
                                        "Quarta Estrazione", "Quinta Estrazione"};
  for (int k = 0; k < 5; ++k) {
    auto* c = new QCheckBox(QString::fromUtf8(kChecks[k]), frameChecks_);
    c->setObjectName(QStringLiteral("CheckQaleEstr%1").arg(k + 1));
    c->setGeometry(TwipsRect(120, 240 + 300 * k, 2200, 280));
    checks_[static_cast<std::size_t>(k)] = c;
  }
  // The defaults here and on the radio button are set before the toggled signals are connected, so
  // they start no computation while the window is still being built.
  checks_[0]->setChecked(true);
  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  optionPiu_ = new QRadioButton(QStringLiteral("Più Frequenti"), frame1_);
  optionPiu_->setObjectName("OptionPiu");
  optionPiu_->setGeometry(TwipsRect(120, 200, 2000, 280));
  option2Meno_ = new QRadioButton(QStringLiteral("Meno Frequenti"), frame1_);
  option2Meno_->setObjectName("Option2Meno");
  option2Meno_->setGeometry(TwipsRect(120, 520, 2000, 280));
  optionPiu_->setChecked(true);

  for (int i = 1; i <= 4; ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("Label%1").arg(i));
    l->setWordWrap(true);
    // Stored under the label's own number, which leaves slot 0 null; code that walks the whole
    // array has to skip it.
    labels_[static_cast<std::size_t>(i)] = l;
  }
  labels_[4]->setText(QStringLiteral(
      "In verde i numeri Spia, in Rosso i numeri che sono usciti di più dopo il numero Spia, in nero quante volte e "
      "uscito il singolo numero dopo il numero Spia. In azzurro i numeri che sono usciti di meno dopo il numero "
      "Spia."));
  com_ = StatisticsButton(this, 4, "  Impostazione di ricerca dell'archivio  ", 0, 0);
  com_->setObjectName("Com");
  comAttesa_ = new QPushButton(QStringLiteral("Attendi:"), this);
  comAttesa_->setObjectName("ComAttesa");
  comAttesa_->setFocusPolicy(Qt::NoFocus);  // a notice, not a control
  comAttesa_->hide();
  cancella_ = new QPushButton(QStringLiteral("OK"), this);
  cancella_->setObjectName("Cancella");

  setMinimumSize(TwipsSize(13125, 7350));
  resize(TwipsSize(13125, 7350));

  // Switching between the two radio buttons emits toggled for both, one going off and one coming
  // on. Reacting only to the one coming on gives one computation per switch instead of two.
  connect(optionPiu_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) ComputeSpyNumbers();
  });
  connect(option2Meno_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) ComputeSpyNumbers();
  });
  // Here both directions count, because ticking and clearing a box each change the set of draws
  // examined.
  for (QCheckBox* c : checks_) connect(c, &QCheckBox::toggled, this, [this] { ComputeSpyNumbers(); });
  // The archive is read again after the settings call even if nothing was changed there, or if no
  // such link is set.
  connect(com_, &QPushButton::clicked, this, [this] {
    if (links_.openSearchSettings) links_.openSearchSettings();
    LoadSpyDraws();
  });
  connect(cancella_, &QPushButton::clicked, this, [this] { FormWindow()->close(); });
  SetCancelButton(this, cancella_);
  // Comes last because the result callbacks write to the labels, the grid and the notice button
  // created above.
  LoadSpyDraws();
}

void NumeriSpia::resizeEvent(QResizeEvent* event) {
  StatisticsWindow::resizeEvent(event);
  const int h = PixelsToTwipsY(height());
  // Eleven columns of 700 twips plus 400 to spare make 8100, so the right-hand column starts at x
  // = 120 + 8100 + 200 = 8420. With its width of 4200 it ends at 12620, inside the minimum width
  // of 13125.
  const int gridWidth = 11 * 700 + 400;
  // The subtraction could leave very little or even a negative height in a low window, so the grid
  // keeps at least 1000 twips.
  grid_->setGeometry(TwipsRect(120, 120, gridWidth, std::max(1000, h - 700)));
  const int x = 120 + gridWidth + 200;
  frameChecks_->setGeometry(TwipsRect(x, 120, 4200, 1900));
  frame1_->setGeometry(TwipsRect(x, 2100, 4200, 900));
  labels_[1]->setGeometry(TwipsRect(x, 3100, 4200, 300));
  labels_[2]->setGeometry(TwipsRect(x, 3450, 4200, 300));
  labels_[3]->setGeometry(TwipsRect(x, 3800, 4200, 300));
  labels_[4]->setGeometry(TwipsRect(x, 4200, 4200, 1400));
  com_->setGeometry(TwipsRect(x, 5700, 480, 420));
  comAttesa_->setGeometry(TwipsRect(x + 700, 5700, 1300, 420));
  cancella_->setGeometry(TwipsRect(x + 3000, 5700, 1200, 420));
  FinishLayout(x, 6300, 4200);
}

void NumeriSpia::LoadSpyDraws() {
  const std::filesystem::path path = s_.Path(kWorkingArchive);
  RunEngine<SpyLoad>(
      [path](const std::atomic<bool>&, std::atomic<int>& progress) {
        SpyLoad load;
        StatDrawReadOptions o;
        o.keepLast = kSpyDrawLimit;  // the most recent draws of a longer archive
        o.acceptShifted = true;
        StatDrawRead read = ReadStatisticsDraws(path, kWorkingArchive, o);
        progress = 1000;
        if (!read.Ok()) load.error = read.error;
        else load.draws = std::move(read.draws);
        return load;
      },
      [this](SpyLoad& load) {
        // Done before the error is looked at, so after a failed read the window holds no draws and
        // SpyDrawCount gives 0 instead of the old count.
        draws_ = std::move(load.draws);
        // front and back must not be called on an empty vector, so without draws both labels end
        // after their fixed text.
        labels_[2]->setText(QStringLiteral(" Dal  ") +
                            QString::fromStdString(draws_.empty() ? std::string() : draws_.front().date));
        labels_[3]->setText(QStringLiteral(" al  ") +
                            QString::fromStdString(draws_.empty() ? std::string() : draws_.back().date));
        // Clear also wipes the heading row, so the ranks 1 to 10 are written again. The return
        // keeps a failed read from starting a computation. An archive that is read without error
        // but holds no draws does go on to one.
        if (!load.error.empty()) {
          grid_->Clear();
          for (int c = 1; c <= 10; ++c) grid_->SetTextMatrix(0, c, QString::fromStdString(Str(c)));
          labels_[1]->setText(QStringLiteral("Concorsi in Gioco:") + QString::fromStdString(Str(0)));
          TellReadFailure(load.error);
          return;
        }
        ComputeSpyNumbers();
      });
}

void NumeriSpia::ComputeSpyNumbers() {
  std::array<bool, 5> offsets{};
  // Element k stands for the draw k + 1 places after the spy number's draw, so the first check box
  // sets offsets[0]. With every box cleared the array is passed on all false.
  for (int k = 0; k < 5; ++k) offsets[static_cast<std::size_t>(k)] = checks_[static_cast<std::size_t>(k)]->isChecked();
  const bool most = optionPiu_->isChecked();
  // The notice goes up and the grid is hidden for the length of the job; ShowResult undoes both.
  comAttesa_->show();
  grid_->setVisible(false);
  // The job works on its own constant copy, so a reload that replaces draws_ meanwhile cannot
  // change the data under it. The shared pointer lets the callback be copied without copying the
  // draws again.
  auto draws = std::make_shared<const std::vector<StatDraw>>(draws_);
  RunEngine<SpyResult>(
      [draws, offsets, most](const std::atomic<bool>&, std::atomic<int>& progress) {
        // The qualifier is needed: inside the class the plain name finds the member function,
        // which hides the free function of the same name.
        SpyResult r = kvt::ComputeSpyNumbers(*draws, offsets, most);
        progress = 1000;
        return r;
      },
      [this, most](SpyResult& r) { ShowResult(r, most); });
}

void NumeriSpia::ShowResult(const SpyResult& r, bool mostFrequent) {
  labels_[1]->setText(QStringLiteral("Concorsi in Gioco:") + QString::fromStdString(Str(r.spyDrawCount)));
  grid_->Clear();
  // Clear removed the headings together with the old values, so they are written anew for each
  // result.
  for (int c = 1; c <= 10; ++c) grid_->SetTextMatrix(0, c, QString::fromStdString(Str(c)));
  const std::int32_t followerColour = mostFrequent ? kFollowerRed : kFollowerBlue;
  for (int b = 1; b <= 55; ++b) {
    const SpyRow& row = r.rows[static_cast<std::size_t>(b)];
    // Each number fills a band of three rows: number 1 takes rows 1 to 3, number 2 rows 4 to 6 and
    // number 55 rows 163 to 165. The first row holds counts, the second the numbers themselves,
    // and the third is a coloured divider.
    const int top = 3 * b - 2;
    // Above the spy number stands how often it occurred, just as the count of each follower stands
    // above that follower.
    grid_->SetTextMatrix(top, 0, QString::fromStdString(Str(row.occurrences)));
    grid_->SetTextMatrix(top + 1, 0, QString::number(b));
    grid_->SetCellForeColorAt(top + 1, 0, kSpyGreen);
    grid_->SetCellFontBoldAt(top + 1, 0, true);
    // Followers are indexed from 0 but shown from column 1, because column 0 belongs to the spy
    // number.
    for (int j = 0; j < 10; ++j) {
      const SpyFollower& f = row.followers[static_cast<std::size_t>(j)];
      grid_->SetTextMatrix(top, j + 1, QString::number(f.count));
      grid_->SetTextMatrix(top + 1, j + 1, QString::number(f.number));
      grid_->SetCellForeColorAt(top + 1, j + 1, followerColour);
      grid_->SetCellFontBoldAt(top + 1, j + 1, true);
    }
    // Only the background is set here, and the cells of this row stay empty, so the stripe
    // separates one number's band from the next.
    for (int c = 0; c < 11; ++c) grid_->SetCellBackColorAt(top + 2, c, RgbLong(0, 255, 255));
  }
  comAttesa_->hide();
  grid_->setVisible(true);
}

void OpenNumeriSpia(ProgramState& state, QMdiArea* area, const StatisticsLinks& links) {
  ShowStatisticsWindow(area, QStringLiteral("NumeriSpia"), [&] { return new NumeriSpia(state, links); });
}

}  // namespace kvt
