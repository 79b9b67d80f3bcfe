// The AND editor's files in "andor": the filter-column matrices
// "<name>.cac" (copies of the editor's row texts, appended to the rows when
// loaded) and the backup "Salv.txt" of the tables, written at every opening.
//
// A matrix of N filter columns has 2N lines: the N numbers cells without
// their leading blank, then N record lines "pa Z pr Z ca Z cr ZZ pl ZZ cl"
// (accepted and recovery points, accepted and recovery consecutive counts,
// then the two level texts).
//
// The quadri editor keeps the same kind of matrix of one quadro as
// "<name>.car": its record lines are the accepted points alone. The rows'
// shape chooses the form, the limits and the messages.
#pragma once

#include <functional>
#include <string>

#include "conditions/editors/filtercolumns/filter_column_commit.h"
#include "conditions/editors/filtercolumns/filter_column_rows.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kFilterBackupFile = "andor\\Salv.txt";
// "andor\<name>" (the name with its extension).
std::string FilterMatrixPath(const std::string& fileName);
// ".cac" for the AND editor's rows, ".car" for a quadro's.
const char* FilterMatrixExtension(const FilterGridShape& shape);

// The bytes of a matrix of rows 1.. up to the first empty numbers cell;
// empty when row 1 is empty.
std::string FilterMatrixBytes(const FilterColumnList& rows);
// Writes "andor\<name>.cac" (".car"); false (after telling the user) when the name
// is not usable or the file could not be written. Nothing is written for
// an empty row 1.
[[nodiscard]] bool SaveFilterMatrix(ProgramState& state, const FilterColumnList& rows, const std::string& name);
// Asks whether to replace "andor\<FormArgument>.cac" when it exists; on No
// FormArgument is emptied. MessageCode holds the answer (6 Yes, 7 No).
void ConfirmMatrixOverwrite(ProgramState& state, const char* extension = ".cac");

// The save command once row 1 holds a filter column: `askName` leaves the
// name in FormArgument (empty: nothing saved); an existing file is replaced
// only after the user's Yes; FormArgument is emptied afterwards.
void SaveMatrixAskingName(ProgramState& state, const FilterColumnList& rows, const std::function<void()>& askName);

// "Matrice manomessa:" naming `fileName`; and the too-many message with
// the count that would result (AND editor 20000, quadro 1000).
void TellMatrixTampered(ProgramState& state, bool andEditor, const std::string& fileName);
void TellTooManyFilterColumns(ProgramState& state, bool andEditor, long long count);

enum class MatrixLoad { Nothing, Loaded, TooMany, Tampered };
// Appends the filter columns of "andor\<ChosenFileName>" after the filled
// rows; on Loaded CurrentRow and LastUsedRow become the last row written.
// A file of no line or of more than 20000 lines (a quadro: 2000) is ignored
// quietly. A matrix that does not read whole is tampering, told as such,
// and changes no row: an odd count of lines (one missing or one too many),
// a last line without its end, a numbers line holding a number above 55,
// a record without its separators or with a value no save writes.
MatrixLoad LoadFilterMatrix(ProgramState& state, FilterColumnList& rows, FilterColumnEdit& edit);

// The backup of the tables, its text, and its reading into `out` (whole or
// not at all: false when the text is short or holds a value out of range).
std::string FilterBackupBytes(const ProgramState& state);
[[nodiscard]] bool SaveFilterBackup(const ProgramState& state);
bool ReadFilterBackup(const std::string& bytes, FilterTablesCopy& out);
// Puts the tables back as they were at opening. The backup file is read
// and used when it reads whole and holds the tables of the opening; a
// missing, damaged or stale backup (one left by an earlier opening whose
// write failed) gives way to the copy kept in memory. False in that case.
bool RestoreFilterBackup(ProgramState& state, const FilterTablesCopy& opening);

}  // namespace kvt
