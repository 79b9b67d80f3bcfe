// Reading back what the PDF printer wrote, with poppler's tools.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace kvt::test {

inline QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPageCount(const QString& pdf) {
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(RunTool("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (1-based), or of all pages with page 0.
inline QString PdfText(const QString& pdf, int page = 0) {
  QStringList args{"-layout"};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  return RunTool("pdftotext", args << pdf << "-");
}

// A page (the first unless told) rendered in colour at `dpi`.
inline QImage PdfPageColourImage(const QString& pdf, const QString& stem, int dpi, int page = 1) {
  const QString p = QString::number(page);
  RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", p, "-l", p, "-singlefile", "-png", pdf, stem});
  return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}
// Page 1 rendered in grey at `dpi`.
inline QImage PdfPageImage(const QString& pdf, const QString& stem, int dpi) {
  return PdfPageColourImage(pdf, stem, dpi).convertToFormat(QImage::Format_Grayscale8);
}

inline bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// Bounding box of the dark pixels inside `area`.
inline QRect InkBox(const QImage& img, QRect area = {}) {
  if (area.isNull()) area = img.rect();
  area &= img.rect();
  int l = INT32_MAX, t = INT32_MAX, r = -1, b = -1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Dark(img, x, y)) {
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
      }
  return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// A word of a page as `pdftotext -bbox` places it, in points from the top left.
struct PdfWord {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  QString text;
};
inline std::vector<PdfWord> PdfWords(const QString& pdf, int page = 1) {
  const QString html = RunTool("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> out;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    QString text = m.captured(5);
    text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                   m.captured(4).toDouble(), text});
  }
  return out;
}

}  // namespace kvt::test

namespace kvt::test {

// Every stream of the file, inflated where it was deflated (page contents
// among them), joined in file order.
inline QByteArray PdfStreams(const QString& pdf) {
  QFile f(pdf);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  QByteArray out;
  qsizetype at = 0;
  while ((at = bytes.indexOf("stream", at)) >= 0) {
    if (at >= 3 && bytes.mid(at - 3, 3) == "end") {
      at += 6;
      continue;
    }
    qsizetype begin = at + 6;
    if (bytes.mid(begin, 2) == "\r\n") begin += 2;
    else if (bytes.mid(begin, 1) == "\n") ++begin;
    const qsizetype end = bytes.indexOf("endstream", begin);
    if (end < 0) break;
    const QByteArray raw = bytes.mid(begin, end - begin);
    const qsizetype dictStart = bytes.lastIndexOf("<<", at);
    const bool deflated = dictStart >= 0 && bytes.mid(dictStart, at - dictStart).contains("FlateDecode");
    if (deflated) {
      QByteArray withSize(4, '\0');
      const quint32 guess = static_cast<quint32>(raw.size()) * 20 + 1024;
      withSize[0] = static_cast<char>((guess >> 24) & 0xFF);
      withSize[1] = static_cast<char>((guess >> 16) & 0xFF);
      withSize[2] = static_cast<char>((guess >> 8) & 0xFF);
      withSize[3] = static_cast<char>(guess & 0xFF);
      out += qUncompress(withSize + raw);
    } else {
      out += raw;
    }
    out += '\n';
    at = end + 9;
  }
  return out;
}

}  // namespace kvt::test
