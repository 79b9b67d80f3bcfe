#include "system/quadri_block.h"

#include "core/safe_file.h"

namespace kvt {

bool WriteFilterQuadri(std::string& out, const FiltersState& f) {
  for (int q = 1; q <= 20; ++q) AppendNumber(out, f.QuadroActive[q]);
  AppendLineEnd(out);
  for (int q = 0; q <= 20; ++q) AppendNumber(out, f.QuadriOrToGuess[q]);
  AppendLineEnd(out);
  for (int q = 1; q <= 20; ++q) {
    AppendNumber(out, f.QuadroLogic[q]);
    AppendNumber(out, f.QuadroAcceptedMin[q]);
    AppendNumber(out, f.QuadroAcceptedMax[q]);
    AppendNumber(out, f.QuadroHitsMin[q]);
    AppendNumber(out, f.QuadroHitsMax[q]);
    AppendLineEnd(out);
  }
  for (int q = 1; q <= 20; ++q) {
    const Long count = f.QuadroColumnCount[q];
    AppendNumber(out, count);
    AppendLineEnd(out);
    const DynamicByteTable& m = f.QuadroColumns[q];
    for (Long r = 1; r <= count; ++r) {
      for (int n = 1; n <= 55; ++n)
        if (m.At(r, n) == 1) AppendNumber(out, n);
      AppendNumber(out, 0);
      AppendLineEnd(out);
      if (r > kMaxQuadroColumns) return false;
      for (int h = 0; h <= 5; ++h) AppendNumber(out, f.QuadroPoints(q, r, h));
      AppendLineEnd(out);
    }
  }
  return true;
}

void ReadFilterQuadri(ItemReader& in, FiltersState& f) {
  for (int q = 1; q <= 20; ++q) f.QuadroActive[q] = static_cast<Byte>(in.NumberIn(0, 255));
  for (int q = 0; q <= 20; ++q) f.QuadriOrToGuess[q] = static_cast<Byte>(in.NumberIn(0, 255));
  for (int q = 1; q <= 20; ++q) {
    f.QuadroLogic[q] = static_cast<Byte>(in.NumberIn(0, 255));
    f.QuadroAcceptedMin[q] = static_cast<Integer>(in.NumberIn(-32768, 32767));
    f.QuadroAcceptedMax[q] = static_cast<Integer>(in.NumberIn(-32768, 32767));
    f.QuadroHitsMin[q] = static_cast<Integer>(in.NumberIn(-32768, 32767));
    f.QuadroHitsMax[q] = static_cast<Integer>(in.NumberIn(-32768, 32767));
  }
  for (int q = 1; q <= 20; ++q) {
    const Long count = static_cast<Long>(in.NumberIn(0, kMaxQuadroColumns));
    f.QuadroColumnCount[q] = count;
    if (count == 0) continue;  // the matrix stays as it was; the count says empty
    DynamicByteTable& m = f.QuadroColumns[q];
    m.Redim(1, count, 1, 55);
    for (Long r = 1; r <= count; ++r) {
      int listed = 0;
      for (;;) {
        long long n = in.Number();
        if (n < 1) break;
        if (n > 55 || ++listed > 55) throw DamagedFile{};
        m(r, static_cast<int>(n)) = 1;
      }
      for (int h = 0; h <= 5; ++h) f.QuadroPoints(q, r, h) = static_cast<Byte>(in.NumberIn(0, 255));
    }
  }
}

bool WriteFilterQuadriFile(const std::filesystem::path& path, const FiltersState& f) {
  std::string out;
  if (!WriteFilterQuadri(out, f)) return false;
  return WriteFileReplacing(path, out) == WriteResult::Ok;
}

bool ReadFilterQuadriFile(const std::filesystem::path& path, FiltersState& f) {
  std::string data;
  if (!ReadWholeFile(path, data)) return false;
  ItemReader in(data);
  try {
    ReadFilterQuadri(in, f);
  } catch (const DamagedFile&) {
    return false;
  }
  return true;
}

}  // namespace kvt
