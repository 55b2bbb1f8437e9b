/*
 * Builds xlsx workbooks in memory, as byte strings, for tests of a workbook reader: plain ones,
 * ones in the manner of Excel and LibreOffice, one with prefixed element names, and ones flooded
 * with repeated markup. Each builder joins its XML as text and ends in the zip functions, which
 * pack the parts with libzip. Texts go in unescaped, so a caller's strings must already be valid
 * XML. The ids in a sheet list must match those in the relationships, and the shared string
 * indexes in the cells must match the order of the strings.
 */
#include "HandMadeWorkbooks.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>

namespace calyx::test {

namespace {

// Constants in one file are initialised from top to bottom, and kSheetStart is joined from this
// one, so this must stay above it.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice: as the namespace behind the r prefix, and as the stem to which relationship() adds
// a slash and the kind.
const std::string kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The namespace for the root of a relationships part; the Type of an entry is built from the one
// above.
const std::string kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// `before`, then `unit` again and again until there are `bytes` of it, then `after`; built in
// place and by doubling what is there, since a flood is tens of megabytes.
std::string flood(const std::string &before, const std::string &unit, std::size_t bytes, const std::string &after) {
    // Rounded up, so the flood is at least as large as asked for: 10 bytes of a 4-byte unit make 3
    // units, 12 bytes. The unit must not be empty, and one unit is written even for 0 bytes.
    const std::size_t units = (bytes + unit.size() - 1) / unit.size();
    std::string s;
    s.reserve(before.size() + units * unit.size() + after.size());
    s += before;
    const std::size_t start = s.size();
    s += unit;
    // Each round appends what is there already, cut to what is still wanted: for 5 units the count
    // goes 1, 2, 4, 5. The reserve above has made the room, so the text is not moved on the way.
    for (std::size_t have = 1; have < units; have *= 2)
        s.append(s, start, std::min(have, units - have) * unit.size());
    s += after;
    return s;
}

// A nest of 61 elements, each declaring 63 namespaces: its start tags and its end tags.
std::pair<std::string, std::string> nestTags() {
    std::string open, close;
    for (int depth = 0; depth < 61; ++depth) {
        open += "<n";
        // Each depth declares the prefixes p0 to p62 again, so at the innermost element 61 × 63 =
        // 3843 declarations are open at once.
        for (int i = 0; i < 63; ++i) open += " xmlns:p" + std::to_string(i) + "=\"urn:p" + std::to_string(i) + "\"";
        open += ">";
        close += "</n>";
    }
    return {open, close};
}

// A target is taken from the folder of the workbook part, or from the root of the package when it
// begins with a slash; both forms are used below.
std::string relationship(const std::string &id, const std::string &kind, const std::string &target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationships + "/" + kind + "\" Target=\"" + target + "\"/>";
}

// A workbook of one worksheet, its relationships and its shared strings, as parts, deflated at
// the given level.
std::string oneSheetWorkbook(std::string book, std::string relationships, std::string sheet,
                             std::string sharedStrings = {}, int level = 9) {
    // The texts are taken by value and moved on, since a sheet may be tens of megabytes. Empty
    // shared strings mean no such part at all, not an empty one.
    XlsxParts parts;
    parts.emplace_back("xl/workbook.xml", std::move(book));
    parts.emplace_back("xl/_rels/workbook.xml.rels", std::move(relationships));
    parts.emplace_back("xl/worksheets/sheet1.xml", std::move(sheet));
    if (!sharedStrings.empty()) parts.emplace_back("xl/sharedStrings.xml", std::move(sharedStrings));
    return zipOf(parts, level);
}

// The same with the plainest sheet list and relationships, and no shared strings.
std::string oneSheetWorkbook(std::string sheet) {
    // Nothing here carries a namespace, and the sheet points to its relationship with a bare id
    // attribute, without the r prefix of the fuller workbooks.
    return oneSheetWorkbook("<workbook><sheets><sheet name=\"S1\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>",
                            "<Relationships>" + relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                "</Relationships>",
                            std::move(sheet));
}

// A worksheet part's start and end around its sheetData's contents.
const std::string kSheetStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + kMain + "\"><sheetData>";
const std::string kSheetEnd = "</sheetData></worksheet>";

}  // namespace

// Hands the bodies on as views, so they are not copied here; parts outlives the call, which is all
// that the views need.
std::string zipOf(const XlsxParts &parts, int level) {
    std::vector<std::pair<std::string, std::string_view>> views;
    for (const auto &[name, body] : parts) views.emplace_back(name, body);
    return zipOfViews(views, level);
}

// Packs the parts, in the order given, into an archive held in memory. The bodies are only
// borrowed: libzip reads them when the archive is closed, so they must stay alive and unchanged
// until then.
std::string zipOfViews(const std::vector<std::pair<std::string, std::string_view>> &parts, int level) {
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // zip_close gives up the archive's hold on the source, so a second reference is taken here to
    // keep the finished bytes readable. The zip_source_free at the end gives it back.
    zip_source_keep(out);
    zip_t *zip = zip_open_from_source(out, ZIP_TRUNCATE, nullptr);
    for (const auto &[name, body] : parts) {
        // The last argument of zip_source_buffer, 0, tells libzip not to free the data, which
        // belongs to the caller.
        const zip_int64_t i = zip_file_add(zip, name.c_str(), zip_source_buffer(zip, body.data(), body.size(), 0), 0);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level));
    }
    // The compressing and writing happen here, so the size can be asked for only afterwards.
    zip_close(zip);
    zip_stat_t st;
    zip_source_stat(out, &st);
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    zip_source_open(out);
    zip_source_read(out, bytes.data(), st.size);
    zip_source_close(out);
    zip_source_free(out);
    return bytes;
}

// Takes the markup of the rows alone; the two constants bring the sheetData element around them.
std::string sheetXml(const std::string &sheetData) {
    std::string sheet;
    sheet.reserve(kSheetStart.size() + sheetData.size() + kSheetEnd.size());
    return sheet.append(kSheetStart).append(sheetData).append(kSheetEnd);
}

// Sheet i, counted from 1, gets the name S, the id rId and the part name sheet, each followed by
// i, so list, relationships and parts agree. The worksheets stand before the workbook part in the
// archive, so a reader has to look parts up by name, not by position.
std::string workbookOf(const std::vector<std::string> &sheets, const std::vector<std::string> &shared) {
    std::string book = "<workbook><sheets>", rels = "<Relationships>";
    XlsxParts parts;
    for (std::size_t i = 1; i <= sheets.size(); ++i) {
        const std::string n = std::to_string(i);
        book += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" id=\"rId" + n + "\"/>";
        rels += relationship("rId" + n, "worksheet", "worksheets/sheet" + n + ".xml");
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml", sheetXml(sheets[i - 1]));
    }
    parts.emplace_back("xl/workbook.xml", book + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    if (!shared.empty()) {
        // Built in place: a test's string may take tens of megabytes.
        std::size_t size = 11;
        // The tags of a string take 7 characters before it and 9 after, so 17 leaves one spare for
        // each; the 11 above are the outer tags. The text therefore does not grow while it is
        // filled.
        for (const auto &s : shared) size += s.size() + 17;
        std::string sst;
        sst.reserve(size);
        sst += "<sst>";
        for (const auto &s : shared) sst.append("<si><t>").append(s).append("</t></si>");
        sst += "</sst>";
        parts.emplace_back("xl/sharedStrings.xml", std::move(sst));
    }
    return zipOf(parts);
}

// Counts in base 26 without a zero, which is why 1 is taken off before each division: 26 gives Z,
// 27 gives AA, and 164 gives FH, since 163 is 6 × 26 + 7, H for the 7 and F for the 6. A column of
// 0 or less gives an empty text.
std::string columnLetters(int column) {
    std::string s;
    for (; column > 0; column = (column - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (column - 1) % 26));
    return s;
}

// Both ends of the row and column ranges are included, and each cell has the same body. An empty
// type leaves out the t attribute, which makes the cell a number.
std::string blockRows(int firstRow, int lastRow, int firstColumn, int lastColumn, const std::string &type,
                      const std::string &cellBody) {
    std::string xml;
    const std::string t = type.empty() ? "" : " t=\"" + type + "\"";
    for (int r = firstRow; r <= lastRow; ++r) {
        xml += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = firstColumn; c <= lastColumn; ++c)
            xml += "<c r=\"" + columnLetters(c) + std::to_string(r) + "\"" + t + ">" + cellBody + "</c>";
        xml += "</row>";
    }
    return xml;
}

// B31 to K48, 18 rows by 10 columns. floodedWorkbook searches this text for its first cell, so a
// change here has to be made there too.
std::string officeSourceBlock() { return blockRows(31, 48, 2, 11, "", "<v>61</v>"); }

// The small elements stand inside the innermost of the nested ones, where all the declarations are
// in scope.
std::string namespaceNest(std::size_t bytes) {
    const auto [open, close] = nestTags();
    return flood(open, "<e/>", bytes, close);
}

namespace {

// `bytes` of a flood's markup (no relationships: they stand in a part of their own).
std::string floodMarkup(Flood kind, std::size_t bytes) {
    // Each kind repeats one small unit. The repeated cells all name A1, so the markup grows
    // without new cells being named.
    switch (kind) {
        // 64 attributes to a cell: r, and a1 to a63 with empty values.
        case Flood::Attributes: {
            std::string tag = "<c r=\"A1\"";
            for (int i = 1; i < 64; ++i) tag += " a" + std::to_string(i) + "=\"\"";
            return flood("", tag + "/>", bytes, "");
        }
        case Flood::EmptyTexts: return flood("", "<c r=\"A1\" t=\"inlineStr\"><is/></c>", bytes, "");
        case Flood::RepeatedCell: return flood("", "<c r=\"A1\"><v>1</v></c>", bytes, "");
        case Flood::NamespaceNest: return namespaceNest(bytes);
        // The prefix q stands for a name of some 60,000 characters that is written once. A reader
        // that spelled out the 63 prefixed names of one cell in full would need about 3.8 million
        // characters for it.
        case Flood::QualifiedAttributes: {
            std::string tag = "<c r=\"A1\"";
            for (int i = 1; i < 64; ++i) tag += " q:a" + std::to_string(i) + "=\"\"";
            return flood("<q xmlns:q=\"urn:" + std::string(60000, 'q') + "\">", tag + "/>", bytes, "</q>");
        }
        // The second floodedWorkbook writes this flood into the relationships part itself; here
        // the kind yields an empty text.
        case Flood::RelationshipIds: break;
    }
    return {};
}

}  // namespace

std::string floodedWorkbook(Flood above, std::size_t aboveBytes, Flood in, std::size_t inBytes) {
    // Above the block, the flood fills row 1 (the nest stands where the rows stand, since the
    // rows would take it deeper than any worksheet nests); in it, the inline text of B31,
    // whose own text (61) follows the flood.
    const std::string block = officeSourceBlock();
    // Must match the first cell of the block letter for letter, since the place where it is found
    // is where the block is split.
    const std::string first = "<c r=\"B31\"><v>61</v></c>";
    const std::size_t at = block.find(first);
    std::string sheet = kSheetStart;
    // Only a saving: the text still grows if the 64 KiB allowed for the tags around the floods are
    // not enough.
    sheet.reserve(kSheetStart.size() + aboveBytes + inBytes + block.size() + (64u << 10));
    if (aboveBytes > 0) {
        if (above != Flood::NamespaceNest) sheet += "<row r=\"1\">";
        sheet += floodMarkup(above, aboveBytes);
        if (above != Flood::NamespaceNest) sheet += "</row>";
    }
    if (inBytes > 0) {
        // The block up to B31, which takes in the opening tag of row 31. The rest follows the
        // flooded cell, so the other 179 cells stay as they were.
        sheet.append(block, 0, at);
        // B31 turns from a number into inline text here, so a reader meets its 61 as text.
        sheet += "<c r=\"B31\" t=\"inlineStr\"><is>";
        sheet += floodMarkup(in, inBytes);
        sheet += "<t>61</t></is></c>";
        sheet.append(block, at + first.size());
    } else {
        sheet += block;
    }
    sheet += kSheetEnd;
    return oneSheetWorkbook(std::move(sheet));
}

std::string floodedWorkbook(Flood kind, std::size_t bytes, FloodPlace place) {
    if (kind == Flood::RelationshipIds) {
        std::string rels = "<Relationships>";
        rels.reserve(bytes + 200);
        // Entries rId2, rId3 and so on fill the size asked for, all with the same target. The one
        // the sheet list names, rId1, comes last, so a reader going in order passes the whole
        // flood before it finds the sheet. The place argument has no bearing on this kind.
        for (int i = 2; rels.size() < bytes; ++i)
            rels += relationship("rId" + std::to_string(i), "worksheet", "worksheets/sheet1.xml");
        rels += relationship("rId1", "worksheet", "worksheets/sheet1.xml") + "</Relationships>";
        return oneSheetWorkbook("<workbook><sheets><sheet name=\"S1\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>",
                                std::move(rels), sheetXml(officeSourceBlock()));
    }
    // A size of 0 turns a flood off, so just one of the two places is filled; the kind passed for
    // the other goes unused.
    return place == FloodPlace::AboveTheBlock ? floodedWorkbook(kind, bytes, kind, 0)
                                              : floodedWorkbook(kind, 0, kind, bytes);
}

// Row 1 holds the headings, and rows 31 to 48 + rowsBelow hold the log. Rows 2 to 30 are not
// written at all, so a reader must go by the row numbers and not count the rows.
std::string excelStyleWorkbook(int rowsBelow) {
    const std::string book =
        kDeclaration + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelationships +
        "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"x15 xr xr6 xr10 "
        "xr2\" xmlns:x15=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/main\" "
        "xmlns:xr=\"http://schemas.microsoft.com/office/spreadsheetml/2014/revision\" "
        "xmlns:xr6=\"http://schemas.microsoft.com/office/spreadsheetml/2016/revision6\" "
        "xmlns:xr10=\"http://schemas.microsoft.com/office/spreadsheetml/2016/revision10\" "
        "xmlns:xr2=\"http://schemas.microsoft.com/office/spreadsheetml/2015/revision2\"><fileVersion appName=\"xl\" "
        "lastEdited=\"7\" lowestEdited=\"7\" rupBuild=\"22228\"/><workbookPr defaultThemeVersion=\"166925\"/>"
        "<bookViews><workbookView xWindow=\"-120\" yWindow=\"-120\" windowWidth=\"29040\" windowHeight=\"15840\" "
        "xr2:uid=\"{00000000-000D-0000-FFFF-FFFF00000000}\"/></bookViews><sheets><sheet name=\"Log\" sheetId=\"1\" "
        "r:id=\"rId1\"/></sheets><calcPr calcId=\"191029\"/></workbook>";
    // The ids stand out of order, so the worksheet has to be found by its id and kind, not by
    // being first.
    const std::string rels = kDeclaration + "<Relationships xmlns=\"" + kPackageRelationships + "\">" +
                             relationship("rId3", "styles", "styles.xml") +
                             relationship("rId2", "theme", "theme/theme1.xml") +
                             relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                             relationship("rId4", "sharedStrings", "sharedStrings.xml") + "</Relationships>";
    // One heading for each of the columns A to K. The counts of 11 in the shared strings and the
    // loop over row 1 go by this number, so they change with it.
    static const char *const kHeader[] = {"Time", "LAeq", "LAF5", "LAF10", "LAF50", "LAF90",
                                          "LAF95", "LAFmax", "LAFmin", "LCeq", "Overload"};
    std::string sst = kDeclaration + "<sst xmlns=\"" + kMain + "\" count=\"11\" uniqueCount=\"11\">";
    for (const char *h : kHeader) sst += std::string("<si><t>") + h + "</t></si>";
    sst += "</sst>";

    const int lastRow = 48 + rowsBelow;
    std::string sheet = kDeclaration + "<worksheet xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelationships +
                        "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                        "mc:Ignorable=\"x14ac xr xr2 xr3\" "
                        "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\" "
                        "xmlns:xr=\"http://schemas.microsoft.com/office/spreadsheetml/2014/revision\" "
                        "xmlns:xr2=\"http://schemas.microsoft.com/office/spreadsheetml/2015/revision2\" "
                        "xmlns:xr3=\"http://schemas.microsoft.com/office/spreadsheetml/2016/revision3\" "
                        "xr:uid=\"{5B4C1A2E-0D3F-4C8B-9E21-7A6F0B1C2D3E}\"><dimension ref=\"A1:K" +
                        std::to_string(lastRow) +
                        "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><selection "
                        "activeCell=\"B31\" sqref=\"B31\"/></sheetView></sheetViews><sheetFormatPr "
                        "defaultRowHeight=\"15\" x14ac:dyDescent=\"0.25\"/><cols><col min=\"1\" max=\"1\" "
                        "width=\"18.7109375\" customWidth=\"1\"/></cols><sheetData>";
    sheet.reserve(static_cast<std::size_t>(rowsBelow) * 260 + 8192);
    sheet += "<row r=\"1\" spans=\"1:11\" x14ac:dyDescent=\"0.25\">";
    // Shared strings are counted from 0 and columns from 1: A1 points to string 0 and K1 to string
    // 10.
    for (int c = 1; c <= 11; ++c)
        sheet += "<c r=\"" + columnLetters(c) + "1\" t=\"s\"><v>" + std::to_string(c - 1) + "</v></c>";
    sheet += "</row>";
    // Appended piece by piece, without a text made for each: a log of many rows is built often.
    char n[12], time[24];
    for (int r = 31; r <= lastRow; ++r) {
        const std::size_t nSize = static_cast<std::size_t>(std::snprintf(n, sizeof n, "%d", r));
        const int timeSize = std::snprintf(time, sizeof time, "%d.%d", 45000 + r, r % 9973);
        sheet.append("<row r=\"").append(n, nSize).append("\" spans=\"1:11\" x14ac:dyDescent=\"0.25\"><c r=\"A");
        sheet.append(n, nSize).append("\" s=\"1\"><v>").append(time, static_cast<std::size_t>(timeSize)).append("</v></c>");
        for (int c = 2; c <= 11; ++c) {
            // Levels of 40.0 to 79.9 dB that change from cell to cell, as measured ones do.
            const int tenths = 400 + (r * 37 + c * 101) % 400;
            // For B31, (1147 + 202) % 400 is 149, which makes 549 tenths and the text 54.9. The
            // tenths stay between 400 and 799, so there are always three digits. The array has no
            // end mark, so it is appended by its size.
            const char level[] = {static_cast<char>('0' + tenths / 100), static_cast<char>('0' + tenths / 10 % 10), '.',
                                  static_cast<char>('0' + tenths % 10)};
            // One letter is enough for B to K; a column beyond Z would need columnLetters.
            sheet.append("<c r=\"").append(1, static_cast<char>('A' + c - 1)).append(n, nSize).append("\" s=\"2\"><v>");
            sheet.append(level, sizeof level).append("</v></c>");
        }
        sheet += "</row>";
    }
    sheet += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
             "footer=\"0.3\"/></worksheet>";
    // Deflated quickly: the strongest level takes seconds over a long log and changes nothing
    // the reader unpacks.
    return oneSheetWorkbook(book, rels, sheet, sst, 3);
}

namespace {

// LibreOffice's parts: the sheet list, its relationships (the styles first, then the sheets,
// then the shared strings), a worksheet around its rows, and a row's tag after its number.
std::string libreOfficeBook(const std::vector<std::string> &sheetNames) {
    // The ids start at rId2 because rId1 belongs to the styles. libreOfficeRelationships numbers
    // them the same way, and the two must change together.
    std::string sheets;
    for (std::size_t i = 0; i < sheetNames.size(); ++i)
        sheets += "<sheet name=\"" + sheetNames[i] + "\" sheetId=\"" + std::to_string(i + 1) +
                  "\" state=\"visible\" r:id=\"rId" + std::to_string(i + 2) + "\"/>";
    return kDeclaration + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelationships +
           "\"><fileVersion appName=\"Calc\"/><workbookPr backupFile=\"false\" showObjects=\"all\" "
           "date1904=\"false\"/><workbookProtection/><bookViews><workbookView showHorizontalScroll=\"true\" "
           "showVerticalScroll=\"true\" showSheetTabs=\"true\" xWindow=\"0\" yWindow=\"0\" windowWidth=\"16384\" "
           "windowHeight=\"8192\" tabRatio=\"600\" firstSheet=\"0\" activeTab=\"0\"/></bookViews><sheets>" +
           sheets +
           "</sheets><calcPr iterateCount=\"100\" refMode=\"A1\" iterate=\"false\" iterateDelta=\"0.001\"/>"
           "<extLst><ext xmlns:loext=\"http://schemas.libreoffice.org/\" "
           "uri=\"{7626C862-2A13-11E5-B345-FEFF819CDC9F}\"><loext:extCalcPr stringRefSyntax=\"CalcA1\"/></ext>"
           "</extLst></workbook>";
}

// The number must be that of the names given to libreOfficeBook. With 2 sheets, rId1 is the
// styles, rId2 and rId3 are the sheets and rId4 is the shared strings.
std::string libreOfficeRelationships(int sheets) {
    std::string rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"" + kPackageRelationships +
                       "\">" + relationship("rId1", "styles", "styles.xml");
    for (int i = 1; i <= sheets; ++i)
        rels += relationship("rId" + std::to_string(i + 1), "worksheet",
                             "worksheets/sheet" + std::to_string(i) + ".xml");
    return rels + relationship("rId" + std::to_string(sheets + 2), "sharedStrings", "sharedStrings.xml") +
           "\n</Relationships>";
}

// Ends with the sheetData element open: the rows follow, and kLibreOfficeSheetEnd closes it. The
// dimension is the used range, such as A1:K48.
std::string libreOfficeSheetStart(const std::string &dimension, bool selected) {
    return kDeclaration + "<worksheet xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelationships +
           "\" xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
           "xmlns:x14=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/main\" "
           "xmlns:xr2=\"http://schemas.microsoft.com/office/spreadsheetml/2015/revision2\" "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><sheetPr filterMode=\"false\">"
           "<pageSetUpPr fitToPage=\"false\"/></sheetPr><dimension ref=\"" + dimension +
           "\"/><sheetViews><sheetView showFormulas=\"false\" showGridLines=\"true\" showRowColHeaders=\"true\" "
           "showZeros=\"true\" rightToLeft=\"false\" tabSelected=\"" + (selected ? "true" : "false") +
           "\" showOutlineSymbols=\"true\" defaultGridColor=\"true\" "
           "view=\"normal\" topLeftCell=\"A1\" colorId=\"64\" zoomScale=\"100\" zoomScaleNormal=\"100\" "
           "zoomScalePageLayoutView=\"60\" workbookViewId=\"0\"><selection pane=\"topLeft\" activeCell=\"A1\" "
           "activeCellId=\"0\" sqref=\"A1\"/></sheetView></sheetViews><sheetFormatPr defaultColWidth=\"11.53515625\" "
           "defaultRowHeight=\"12.8\" zeroHeight=\"false\" outlineLevelRow=\"0\" outlineLevelCol=\"0\">"
           "</sheetFormatPr><cols><col collapsed=\"false\" customWidth=\"true\" hidden=\"false\" outlineLevel=\"0\" "
           "max=\"1\" min=\"1\" style=\"0\" width=\"296.22\"/><col collapsed=\"false\" customWidth=\"true\" "
           "hidden=\"false\" outlineLevel=\"0\" max=\"11\" min=\"2\" style=\"0\" width=\"3.51\"/></cols><sheetData>";
}

const std::string kLibreOfficeSheetEnd =
    "</sheetData><printOptions headings=\"false\" gridLines=\"false\" gridLinesSet=\"true\" "
    "horizontalCentered=\"false\" verticalCentered=\"false\"/><pageMargins left=\"0.7875\" "
    "right=\"0.7875\" top=\"1.05277777777778\" bottom=\"1.05277777777778\" header=\"0.7875\" "
    "footer=\"0.7875\"/><headerFooter differentFirst=\"false\" differentOddEven=\"false\"><oddHeader>"
    "&amp;C&amp;&quot;Times New Roman,Regular&quot;&amp;12&amp;A</oddHeader><oddFooter>&amp;C&amp;"
    "&quot;Times New Roman,Regular&quot;&amp;12Page &amp;P</oddFooter></headerFooter></worksheet>";

// Begins with the quote that closes the row number, so it has to follow the number directly.
const std::string kLibreOfficeRowTag =
    "\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\" customHeight=\"false\" outlineLevel=\"0\" "
    "collapsed=\"false\">";

// LibreOffice's shared strings around their items.
std::string libreOfficeSharedStrings(std::size_t count, const std::string &items) {
    // One number serves for both counts, which holds as long as each string is used by just one
    // cell, as in the workbooks below.
    return kDeclaration + "<sst xmlns=\"" + kMain + "\" count=\"" + std::to_string(count) + "\" uniqueCount=\"" +
           std::to_string(count) + "\">" + items + "</sst>";
}

// The attribute keeps blanks at the ends of the text, which a reader might otherwise drop.
std::string libreOfficeItem(const std::string &text) { return "<si><t xml:space=\"preserve\">" + text + "</t></si>"; }

// A number as LibreOffice writes it: no more digits than it needs.
std::string plainNumber(double v) {
    // to_string writes six decimals, so there is a point to stop at and the zeros before it are
    // kept: 50.000000 becomes 50 with a bare point and then 50, while 40.500000 becomes 40.5.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string libreOfficeStyleWorkbook(const std::string &a1) {
    std::string sheet = libreOfficeSheetStart("A1:K48", true) + "<row r=\"1" + kLibreOfficeRowTag +
                        "<c r=\"A1\" s=\"0\" t=\"s\"><v>0</v></c></row>";
    for (int r = 31; r <= 48; ++r) {
        const std::string n = std::to_string(r);
        sheet += "<row r=\"" + n + kLibreOfficeRowTag;
        // B31 is 70 − 0 + 2 = 72. The values fall by one with each row and rise by one with each
        // column, to 64 at K48.
        for (int c = 2; c <= 11; ++c)
            sheet += "<c r=\"" + columnLetters(c) + n + "\" s=\"0\" t=\"n\"><v>" + std::to_string(70 - (r - 31) + c) +
                     "</v></c>";
        sheet += "</row>";
    }
    return oneSheetWorkbook(libreOfficeBook({"note"}), libreOfficeRelationships(1), sheet + kLibreOfficeSheetEnd,
                            libreOfficeSharedStrings(1, libreOfficeItem(a1)));
}

// Row 2, column 147 gives 42, and row 11, column 164 gives 59.5. The workbook below writes its
// band columns from this function, so a test can ask it for the expected values.
double textLogBandLevel(int row, int column) { return 40.0 + row + (column - 147) * 0.5; }

// Both sheets draw on one table of strings. The strings have to be appended in the very order in
// which the cells number them, or a cell would show the text of another.
std::string libreOfficeTextLogWorkbook(int texts) {
    // The log: a distinct text a row, some 60 characters as a sound level meter's event log
    // has them, shared strings 0 .. texts - 1.
    std::string items, log = libreOfficeSheetStart("A1:A" + std::to_string(texts), false);
    items.reserve(static_cast<std::size_t>(texts) * 96);
    log.reserve(static_cast<std::size_t>(texts) * 170 + 4096);
    for (int i = 0; i < texts; ++i) {
        const std::string n = std::to_string(i + 1), index = std::to_string(i);
        // The event number keeps each text distinct although the day and the level come round
        // again. The day runs from 10 to 29, so it has two digits throughout.
        items += libreOfficeItem("2024-05-" + std::to_string(10 + i % 20) + " event " + index + ": LAeq " +
                                 std::to_string(40 + i % 47) + "." + std::to_string(i % 10) +
                                 " dB over the last minute, meter 2250");
        log += "<row r=\"" + n + kLibreOfficeRowTag + "<c r=\"A" + n + "\" s=\"0\" t=\"s\"><v>" + index +
               "</v></c></row>";
    }
    log += kLibreOfficeSheetEnd;

    // The export: headings in row 1, then ten rows of a name and numbers; each text a new
    // shared string after the log's.
    std::size_t next = static_cast<std::size_t>(texts);
    std::string spectra = libreOfficeSheetStart("A1:FH11", true) + "<row r=\"1" + kLibreOfficeRowTag;
    for (int c = 1; c <= 164; ++c) {
        // Column 1 is the name, columns 2 to 146 are numbered values, and columns 147 to 164 are
        // LZeq 1 to 18.
        const std::string heading =
            c == 1 ? "Name" : c >= 147 ? "LZeq " + std::to_string(c - 146) : "Value " + std::to_string(c);
        items += libreOfficeItem(heading);
        // next goes up once for each item appended. With 1000 texts, the headings are strings 1000
        // to 1163 and the names 1164 to 1173, so next ends at 1174, the count written with the
        // table.
        spectra += "<c r=\"" + columnLetters(c) + "1\" s=\"0\" t=\"s\"><v>" + std::to_string(next++) + "</v></c>";
    }
    spectra += "</row>";
    for (int r = 2; r <= 11; ++r) {
        const std::string n = std::to_string(r);
        items += libreOfficeItem("Position " + std::to_string(r - 1));
        spectra += "<row r=\"" + n + kLibreOfficeRowTag + "<c r=\"A" + n + "\" s=\"0\" t=\"s\"><v>" +
                   std::to_string(next++) + "</v></c>";
        // Columns 2 to 146 hold a quarter of their column number, 0.5 to 36.5, the same in each
        // row, so they differ from the band levels that follow.
        for (int c = 2; c <= 164; ++c)
            spectra += "<c r=\"" + columnLetters(c) + n + "\" s=\"0\" t=\"n\"><v>" +
                       plainNumber(c >= 147 ? textLogBandLevel(r, c) : c * 0.25) + "</v></c>";
        spectra += "</row>";
    }
    spectra += kLibreOfficeSheetEnd;

    // Some 60 MB of markup, compressed quickly.
    XlsxParts parts;
    parts.emplace_back("xl/workbook.xml", libreOfficeBook({"Log", "Spectra"}));
    // The 2 stands for the two sheet names above, whose order is also that of the parts sheet1 and
    // sheet2.
    parts.emplace_back("xl/_rels/workbook.xml.rels", libreOfficeRelationships(2));
    parts.emplace_back("xl/worksheets/sheet1.xml", std::move(log));
    parts.emplace_back("xl/worksheets/sheet2.xml", std::move(spectra));
    parts.emplace_back("xl/sharedStrings.xml", libreOfficeSharedStrings(next, items));
    return zipOf(parts, 1);
}

// Runs from 20 to 79: row 1, column 1 gives 20 + 10 = 30, and row 10, column 10 gives 20 + 100 %
// 60 = 60. Row and column must not be negative.
int wideSheetLevel(int row, int column) { return 20 + (row * 7 + column * 3) % 60; }

std::string wideSheetWorkbook(int rows, int columns) {
    // The column letters and the sixty possible values are made once and looked up for each cell,
    // which spares making them rows × columns times. letters[0] stays empty, so a column number is
    // its own index.
    std::vector<std::string> letters(static_cast<std::size_t>(columns) + 1), values(60);
    for (int c = 1; c <= columns; ++c) letters[static_cast<std::size_t>(c)] = columnLetters(c);
    for (int v = 0; v < 60; ++v) values[static_cast<std::size_t>(v)] = std::to_string(20 + v);
    std::string sheet = libreOfficeSheetStart("A1:" + letters.back() + std::to_string(rows), true);
    sheet.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 40 + 8192);
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        sheet += "<row r=\"" + n + kLibreOfficeRowTag;
        for (int c = 1; c <= columns; ++c) {
            sheet += "<c r=\"";
            sheet += letters[static_cast<std::size_t>(c)];
            sheet += n;
            sheet += "\" s=\"0\" t=\"n\"><v>";
            // The table of values starts at 20 and has 60 entries, the range of wideSheetLevel, so
            // a change of that range has to be made in the table and here too.
            sheet += values[static_cast<std::size_t>(wideSheetLevel(r, c) - 20)];
            sheet += "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += kLibreOfficeSheetEnd;
    XlsxParts parts;
    parts.emplace_back("xl/workbook.xml", libreOfficeBook({"Levels"}));
    parts.emplace_back("xl/_rels/workbook.xml.rels", libreOfficeRelationships(1));
    parts.emplace_back("xl/worksheets/sheet1.xml", std::move(sheet));
    // No cell holds text, but the relationships name this part, so it is written without items.
    parts.emplace_back("xl/sharedStrings.xml", libreOfficeSharedStrings(0, ""));
    return zipOf(parts, 1);
}

// The elements of the book, the sheet and the strings carry the prefix x, the relationship ids do
// not follow the rId pattern, and the targets start at the package root. A reader that compares
// literal element names or expects relative targets would find nothing here.
std::string prefixedWorkbook() {
    const std::string book = kDeclaration + "<x:workbook xmlns:x=\"" + kMain + "\" xmlns:r=\"" + kRelationships +
                             "\"><x:sheets><x:sheet name=\"Data\" sheetId=\"1\" r:id=\"R7a1\"/></x:sheets>"
                             "</x:workbook>";
    const std::string rels = kDeclaration + "<Relationships xmlns=\"" + kPackageRelationships + "\">" +
                             relationship("R7a1", "worksheet", "/xl/worksheets/sheet1.xml") +
                             relationship("R7a2", "sharedStrings", "/xl/sharedStrings.xml") + "</Relationships>";
    const std::string sst =
        kDeclaration + "<x:sst xmlns:x=\"" + kMain + "\"><x:si><x:t>Office test source</x:t></x:si></x:sst>";
    std::string sheet = kDeclaration + "<x:worksheet xmlns:x=\"" + kMain + "\"><x:sheetData><x:row r=\"1\">"
                        "<x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c></x:row>";
    for (int r = 31; r <= 48; ++r) {
        const std::string n = std::to_string(r);
        sheet += "<x:row r=\"" + n + "\">";
        for (int c = 2; c <= 11; ++c) {
            // A namespace may be declared on any element, the cell whose reference follows too.
            const std::string declared = r == 31 ? " xmlns:r=\"" + kRelationships + "\"" : "";
            // B31 is 80 − 31 + 2 = 51, and K48 is 43. In row 31 the declaration of the prefix r
            // stands before the cell reference, itself called r, so a reader has to tell the two
            // apart.
            sheet += "<x:c" + declared + " r=\"" + columnLetters(c) + n + "\"><x:v>" + std::to_string(80 - r + c) +
                     "</x:v></x:c>";
        }
        sheet += "</x:row>";
    }
    sheet += "</x:sheetData></x:worksheet>";
    return oneSheetWorkbook(book, rels, sheet, sst);
}

}  // namespace calyx::test
