// The reduced and orthogonal tables of a development: the key of a
// guarantee of k hits when five numbers are drawn (reduction) and of k hits
// with m numbers (orthogonal choice), their columns on the prediction,
// joined, and for the choices 1 to 3 the drawn columns that complete them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/state/system_state.h"
#include "development/engine/development_run.h"
#include "reduced/reduced_lookup.h"

namespace kvt {

// "R5", the N field ("N07", "N30"), "F", the fixed count, "G", the
// guarantee, "5": the key of a reduction of `free` numbers in play with
// `fixed` fixed numbers; the no-table key when the guarantee is not above
// the fixed count or fewer than six numbers are given.
std::string DevelopmentReducedKey(int free, int fixed, Long guarantee);

// "O5", the N field, "F", the fixed count, "G", k and m: the key of the
// orthogonal table of `free` numbers in play with `fixed` fixed numbers; the
// no-table key when fewer than six numbers are given or the fixed numbers
// are k or more.
std::string OrthogonalReducedKey(int free, int fixed, int k, int m);

// The orthogonal guarantee of a choice 1..9 (k hits whenever m numbers in
// play are drawn): m and k, SystemTitle "Ortogonale " and its label
// ("Gar.2  con 4 Numeri"), and the most numbers a kept column may share with
// another. Other choices leave m and k as they are, give the title
// "Ortogonale " alone and the limit 4.
void SetOrthogonalGuarantee(Long orthogonalChoice, int& m, int& k, std::string& SystemTitle,
                            Long& GuaranteeOverlapLimit);

// The columns a development with a reduction or an orthogonal choice starts
// from. `ReducedKey` and `FixedCount` end as the last lookup left them.
struct DevelopmentTable {
  ReducedTableStatus status = ReducedTableStatus::NoTable;
  std::vector<ColumnNumbers> columns;
  std::string ReducedKey;
  Integer FixedCount = 0;
  std::string SystemTitle;  // set when the orthogonal step ran
  Long GuaranteeOverlapLimit = 4;
};
DevelopmentTable LoadReducedTableForDevelopment(const SystemState& system, const LookupContext& context);

// Most columns the tables and the drawn columns give together.
inline constexpr Long kDrawnColumnsCeiling = 20000;

// The tables of the program's development engine, read from the catalogue
// and the table files of the program folder. Its message boxes are handed
// back with the answer, to be shown after the run.
class CatalogueTableSource : public ReducedTableSource {
 public:
  explicit CatalogueTableSource(std::filesystem::path home) : home_(std::move(home)) {}
  ReducedTableAnswer LoadReducedTableForDevelopment(const SystemState& system) override;
  ReducedTableAnswer OpenReducedTable(const std::string& key, const SystemState& system) override;

 private:
  std::filesystem::path home_;
};

}  // namespace kvt
