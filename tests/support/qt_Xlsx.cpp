/*
 * Reads .xlsx workbooks back for checks, and has LibreOffice convert them. The reader opens the
 * zip archive and first builds two lookup lists, the shared strings and the boldness of each cell
 * format, because the cells hold only indexes into them. It then follows each sheet from the
 * workbook through the relationships to its own part and resolves the cells there. The conversions
 * share one helper that runs soffice headless and finds the file it wrote; failures come back as
 * nullopt rather than as failed expectations.
 */
#include "support/qt_Xlsx.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <zip.h>

namespace calyx::test {

namespace {

// The whole uncompressed content of one archive entry. An entry that is absent, cannot be opened
// or yields fewer bytes than its recorded size gives nullopt, so a caller never parses a cut-off
// part.
std::optional<QByteArray> entry(zip_t *archive, const char *name) {
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0) return std::nullopt;
    zip_file_t *file = zip_fopen(archive, name, 0);
    if (!file) return std::nullopt;
    QByteArray data(static_cast<int>(st.size), '\0');
    const zip_int64_t n = zip_fread(file, data.data(), st.size);
    zip_fclose(file);
    if (n != static_cast<zip_int64_t>(st.size)) return std::nullopt;
    return data;
}

// "B12" -> (12, 2).
std::pair<int, int> cellAddress(const QString &ref) {
    // Column letters count in base 26 with A as 1, not 0: "AB7" gives A = 1, then 1 * 26 + 2 = 28,
    // and the rest is row 7. An empty reference gives (0, 0).
    int column = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter()) column = column * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), column};
}

// Text of a string item: its own text or its runs.
QString itemText(QXmlStreamReader &xml) {
    QString text;
    // Copied, since the reader's name changes with each token. Expects the reader on the item's
    // start tag and leaves it on the matching end tag, so the caller's loop goes on after the
    // item. The same code serves <si> and <is>.
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t")) text += xml.readElementText();
        if (xml.isEndElement() && xml.name() == end) break;
    }
    return text;
}

}  // namespace

std::optional<std::vector<ReadBackSheet>> readXlsx(const std::string &path) {
    int err = 0;
    zip_t *archive = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!archive) return std::nullopt;
    // Closes the archive on every return below, the early ones included.
    struct Closer {
        zip_t *a;
        ~Closer() { zip_close(a); }
    } closer{archive};

    // Shared strings.
    std::vector<QString> strings;
    // This part may be absent, as in a workbook without shared text; the list then stays empty.
    // The list's order matters: cells refer to strings by position.
    if (auto data = entry(archive, "xl/sharedStrings.xml")) {
        QXmlStreamReader xml(*data);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                strings.push_back(itemText(xml));
    }
    // Bold of each cell format: cellXfs' fontId into the fonts' <b/>.
    std::vector<bool> fontBold, formatBold;
    if (auto data = entry(archive, "xl/styles.xml")) {
        QXmlStreamReader xml(*data);
        // The flags keep out fonts and xf elements of other sections, such as cellStyleXfs, which
        // would shift the indexes. Fonts come before cellXfs in the part, so fontBold is complete
        // when an xf looks up its font: with fonts {plain, bold}, an xf with fontId 1 adds true.
        bool inFonts = false, inXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            const auto name = xml.name();
            if (xml.isStartElement()) {
                if (name == QLatin1String("fonts")) inFonts = true;
                else if (name == QLatin1String("cellXfs")) inXfs = true;
                else if (inFonts && name == QLatin1String("font")) fontBold.push_back(false);
                else if (inFonts && name == QLatin1String("b") && !fontBold.empty()) fontBold.back() = true;
                else if (inXfs && name == QLatin1String("xf")) {
                    const int font = xml.attributes().value(QLatin1String("fontId")).toInt();
                    formatBold.push_back(font >= 0 && font < static_cast<int>(fontBold.size()) && fontBold[size_t(font)]);
                }
            } else if (xml.isEndElement()) {
                if (name == QLatin1String("fonts")) inFonts = false;
                if (name == QLatin1String("cellXfs")) inXfs = false;
            }
        }
    }
    // Sheet names in workbook order; their files by relationship.
    auto workbook = entry(archive, "xl/workbook.xml");
    auto rels = entry(archive, "xl/_rels/workbook.xml.rels");
    // Without these two parts no sheet can be found, so their absence fails the read, unlike that
    // of strings or styles.
    if (!workbook || !rels) return std::nullopt;
    std::map<QString, QString> targets;
    {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship"))
                targets[xml.attributes().value(QLatin1String("Id")).toString()] =
                    xml.attributes().value(QLatin1String("Target")).toString();
    }
    std::vector<ReadBackSheet> sheets;
    QXmlStreamReader wb(*workbook);
    while (!wb.atEnd()) {
        if (wb.readNext() != QXmlStreamReader::StartElement || wb.name() != QLatin1String("sheet")) continue;
        ReadBackSheet sheet;
        sheet.name = wb.attributes().value(QLatin1String("name")).toString().toStdString();
        QString target;
        // Compared by local name, so the relationship id is found whatever its namespace prefix;
        // sheetId does not match.
        for (const auto &a : wb.attributes())
            if (a.name() == QLatin1String("id")) target = targets[a.value().toString()];
        // Archive names have no leading slash. "/xl/worksheets/sheet1.xml" loses its slash;
        // "worksheets/sheet1.xml" is relative to the workbook's folder and gets "xl/" in front.
        const QString file = target.startsWith('/') ? target.mid(1) : QStringLiteral("xl/") + target;
        auto data = entry(archive, file.toUtf8().constData());
        if (!data) return std::nullopt;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("col")) {
                const auto cols = xml.attributes();
                // One col element covers a range of columns: min 2 and max 4 set the same width
                // for columns 2, 3 and 4.
                for (int c = cols.value(QLatin1String("min")).toInt(); c <= cols.value(QLatin1String("max")).toInt(); ++c)
                    sheet.widths[c] = cols.value(QLatin1String("width")).toDouble();
                continue;
            }
            if (xml.name() != QLatin1String("c")) continue;
            const auto attrs = xml.attributes();
            const auto [row, column] = cellAddress(attrs.value(QLatin1String("r")).toString());
            const QString type = attrs.value(QLatin1String("t")).toString();
            // A cell without a style attribute reads as 0, the first cell format.
            const int style = attrs.value(QLatin1String("s")).toInt();
            ReadBackCell cell;
            cell.bold = style >= 0 && style < static_cast<int>(formatBold.size()) && formatBold[size_t(style)];
            QString value;
            bool stored = false;
            // Consumes the cell up to its end tag, so the outer loop resumes at the next one. A
            // formula's own text is passed over; only its saved result counts.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("v")) value = xml.readElementText(), stored = true;
                if (xml.isStartElement() && xml.name() == QLatin1String("is")) value = itemText(xml), stored = true;
                if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
            }
            // An empty value counts as stored only for text: <v></v> is an uncalculated number,
            // but with type "str" it is a formula's result that is an empty string. With neither
            // <v> nor <is>, nothing is stored.
            cell.stored = stored && (!value.trimmed().isEmpty() || type == QLatin1String("str") ||
                                     type == QLatin1String("inlineStr"));
            if (type == QLatin1String("s")) {
                cell.isText = true;
                // The value is an index into the shared strings; one out of range leaves a text
                // cell with empty text.
                const int k = value.toInt();
                if (k >= 0 && k < static_cast<int>(strings.size())) cell.text = strings[size_t(k)].toStdString();
            } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")) {
                cell.isText = true;
                cell.text = value.toStdString();
            } else {
                // Whatever is not text lands here; a value that does not parse as a number gives
                // 0.
                cell.number = value.toDouble();
            }
            sheet.cells[{row, column}] = cell;
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// Only looks for soffice on the search path; nothing is started.
bool libreOfficeAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(); }

namespace {

// The path of what LibreOffice converted the workbook to, with the filter named, in
// workFolder/lo-out; nullopt when the conversion fails.
std::optional<QString> libreOfficeConverted(const std::string &path, const std::string &workFolder,
                                            const QString &filter, const QString &extension) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) return std::nullopt;
    const QDir work(QString::fromStdString(workFolder));
    // A separate profile keeps the run apart from a LibreOffice the user has open, which would
    // otherwise take over the request. The option wants it as a file URL.
    const QString profile = work.filePath(QStringLiteral("lo-profile"));
    const QString out = work.filePath(QStringLiteral("lo-out"));
    QDir().mkpath(out);
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
                      out, QString::fromStdString(path)});
    // Also false when the process never started or is still running after two minutes.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return std::nullopt;
    // LibreOffice names its output after the source, with only the last suffix replaced:
    // "a.b.xlsx" becomes "a.b.csv".
    const QString converted =
        QDir(out).filePath(QFileInfo(QString::fromStdString(path)).completeBaseName() + extension);
    // An exit code of 0 alone does not prove that a file was written.
    if (!QFileInfo::exists(converted)) return std::nullopt;
    return converted;
}

}  // namespace

std::optional<std::string> libreOfficeCsv(const std::string &path, const std::string &workFolder) {
    // The filter's options give the separator and the quote as character codes, 44 for a comma and
    // 34 for a double quote, then the encoding.
    const auto converted = libreOfficeConverted(path, workFolder, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,UTF8"),
                                                QStringLiteral(".csv"));
    if (!converted) return std::nullopt;
    QFile csv(*converted);
    if (!csv.open(QIODevice::ReadOnly)) return std::nullopt;
    return csv.readAll().toStdString();
}

// The result keeps the source's file name but lies in lo-out, so a workbook directly in workFolder
// is not overwritten.
std::optional<std::string> libreOfficeXlsx(const std::string &path, const std::string &workFolder) {
    const auto converted =
        libreOfficeConverted(path, workFolder, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), QStringLiteral(".xlsx"));
    if (!converted) return std::nullopt;
    return converted->toStdString();
}

}  // namespace calyx::test
