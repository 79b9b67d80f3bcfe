/*
 * Reads the draws once from oldest to newest, records every draw that holds the whole chosen set,
 * and derives the measures and their ten texts from those records afterwards. The gaps, the
 * largest gap and the year counts are carried from one exit to the next, so they rest on the order
 * of the draws.
 */
#include "statistics/chosen_analysis.h"

#include <algorithm>
#include <cmath>

#include "archive/value_statistics.h"
#include "core/text_file.h"
#include "statistics/combination_statistics.h"

namespace kvt {

const std::array<const char*, 10> kChosenDetailLabels{
    "Estrazioni Esaminate:", "Uscite Fatte:",   "Ultima Uscita:",        "Frequenza Effettiva:",
    "Ritardo Assoluto:",     "Ritardo Massimo:", "Ciclo:",               "Ritardo Relativo:",
    "Ritardo Relativo Max:", "Uscita Prevista dal  N°:"};

ChosenAnalysis AnalyseChosenNumbers(const std::vector<StatDraw>& draws, const std::array<bool, 56>& chosen,
                                    std::int32_t drawCount) {
  ChosenAnalysis a;
  a.T = drawCount;
  const int j = static_cast<int>(std::count(chosen.begin() + 1, chosen.end(), true));
  // Starting from 0 makes the first gap the position of the first exit: exits at draws 4 and 9
  // give gaps 4 and 5.
  std::int32_t previous = 0;
  // With nothing chosen the loop must not run, as held < 0 would never skip a draw.
  for (std::size_t i = 0; i < draws.size() && j > 0; ++i) {
    const StatDraw& d = draws[i];
    int held = 0;
    for (int x : d.numbers)
      if (x >= 1 && x <= 55 && chosen[static_cast<std::size_t>(x)]) ++held;
    if (held < j) continue;
    ChosenExit e;
    e.index = static_cast<std::int32_t>(i + 1);
    e.date = d.date;
    for (std::size_t p = 0; p < 5; ++p) e.column += (p ? "-" : "") + TwoDigits(d.numbers[p]);
    e.gap = e.index - previous;
    previous = e.index;
    a.M = std::max(a.M, e.gap);
    for (int x : d.numbers)
      if (x >= 1 && x <= 55) ++a.together[static_cast<std::size_t>(x)];
    // The year is the text from the seventh character, "2021" in "12-03-2021"; the min keeps
    // substr from throwing on a shorter date.
    if (!a.years.empty() && a.years.back().first == e.date.substr(std::min<std::size_t>(6, e.date.size())))
      ++a.years.back().second;
    else
      a.years.emplace_back(e.date.substr(std::min<std::size_t>(6, e.date.size())), 1);
    a.exits.push_back(std::move(e));
  }
  a.E = static_cast<std::int32_t>(a.exits.size());
  a.L = a.E > 0 ? a.exits.back().index : 0;
  // The open delay does not enter M, which covers only gaps closed by an exit.
  a.D = a.E > 0 ? a.T - a.L : a.T;
  a.W = StatFrequencyOf(a.T, a.E);
  a.C = ComputeStatCycle(a.T, a.E, a.D);

  const std::string w2 = FormatStatNumber(a.W);
  a.details[0] = Str(a.T);
  a.details[1] = Str(a.E);
  if (a.E > 0) a.details[2] = a.exits.back().date + "   N°" + std::to_string(a.exits.back().index);
  a.details[3] = w2;
  a.details[4] = Str(a.D);
  a.details[5] = Str(a.M);
  a.details[6] = FormatStatNumber(a.C);
  // Whole parts, as the measures read on the grid.
  a.details[7] = a.E >= 2 ? Str(IntPart(a.D - Val(w2))) : "Non Disp.";
  a.details[8] = a.E >= 2 ? Str(IntPart(a.M - a.W.ToDouble())) : "Non Disp";
  a.details[9] = Str(IntPart(a.L + a.W.ToDouble()));
  return a;
}

}  // namespace kvt
