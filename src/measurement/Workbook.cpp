#include "measurement/Workbook.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/DataFile.h"
#include "core/Fault.h"

namespace calyx {

namespace {

// What the reader keeps and reads is bounded far above any instrument workbook (an import
// uses a few hundred cells; a cell holds at most 32,767 characters), so that a small archive
// built to unpack into gigabytes, or to repeat one huge text in every cell, is refused at once
// instead of taking the program's memory. So is markup that no workbook holds and that would
// make Qt's XML reader slow: it compares each attribute of an element with every other, so
// its time grows with the square of their number.
//
// The time a workbook can take is bounded as well: all the parts a workbook's reads unpack
// (its sheet list, the worksheet down to the last row an import uses, the shared strings up to
// the last one shown there) together hold at most kMostUnpacked bytes of markup. Qt's reader
// goes through the slowest markup there is (elements of a few bytes, tags of many attributes)
// at some 20 MB a second or more, so no workbook takes more than about a second whatever it
// holds (bench/bench_workbook.cpp). A genuine workbook comes nowhere near the bound: its sheet
// list and relationships take kilobytes, and the rows down to an import's block (the 70th
// at most) some hundreds of kilobytes even with hundreds of columns; only its shared strings
// grow with the workbook, some 40 bytes a text, and an import reads them no further than its
// block needs. Rows below the block are never unpacked, so a workbook logged for days still
// reads. The fuzz build lowers the bounds to keep its inputs quick.
#ifdef CALYX_SMALL_WORKBOOK_LIMITS
constexpr std::size_t kMostUnpacked = 256u << 10;       // bytes of markup a workbook's reads unpack
constexpr qint64 kLongestPiece = 16 << 10;              // bytes the XML reader takes without a token
constexpr std::size_t kLongestTag = 8u << 10;           // bytes of one tag, comment or instruction
constexpr qsizetype kLongestText = 8 << 10;             // characters of one cell text
constexpr std::size_t kMostTextKept = 48u << 10;        // texts of the cells read, each once
constexpr std::size_t kMostCellsKept = 2000;
#else
constexpr std::size_t kMostUnpacked = 16u << 20;
constexpr qint64 kLongestPiece = 1 << 20;
constexpr std::size_t kLongestTag = 64u << 10;          // a real tag is well under 1 KB
constexpr qsizetype kLongestText = 32767;               // the most a cell holds
constexpr std::size_t kMostTextKept = 16u << 20;
constexpr std::size_t kMostCellsKept = 250000;
#endif
constexpr int kMostAttributes = 64;  // no element of a workbook part has more than some 25
constexpr int kDeepestNesting = 64;  // a worksheet nests seven deep
constexpr std::size_t kMostSheets = 1024;
constexpr qint64 kChunk = 16 << 10;  // a part is unpacked and parsed this much at a time
constexpr int kLargestRow = 1048576;
constexpr int kLargestColumn = 16384;

[[noreturn]] void unreadable() {
    throw Fault(FaultCode::DeviceIO, "The file is not a workbook that can be read");
}

[[noreturn]] void tooLarge() {
    throw Fault(FaultCode::DeviceIO, "The workbook is too large to be read");
}

std::string_view trimmedText(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Splits a cell reference "EQ12" into its column and row; false when it is none.
bool splitReference(const QStringView ref, int &row, int &column) {
    int i = 0;
    std::string letters;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        letters += char(ref[i].toUpper().unicode()), ++i;
        if (letters.size() > 3) return false;
    }
    if (letters.empty() || i == ref.size()) return false;
    long r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit() || ref[i].unicode() >= 128) return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > kLargestRow) return false;
    }
    column = columnNumber(letters);
    row = static_cast<int>(r);
    return row >= 1 && column >= 1 && column <= kLargestColumn;
}

// A cell's value as the imports read it, from its kind, number and text.
double valueOf(WorkbookCell::Kind kind, double number, std::string_view text) {
    switch (kind) {
        case WorkbookCell::Kind::Empty: return 0.0;
        case WorkbookCell::Kind::Number:
        case WorkbookCell::Kind::Boolean: return number;
        case WorkbookCell::Kind::Error: raise(FaultCode::TypeMismatch);
        case WorkbookCell::Kind::Text: {
            const std::string_view t = trimmedText(text);
            if (t.empty()) raise(FaultCode::TypeMismatch);
            for (char c : t)
                if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
                    raise(FaultCode::TypeMismatch);
            const std::string copy(t);
            char *end = nullptr;
            errno = 0;
            const double v = std::strtod(copy.c_str(), &end);
            if (end == copy.c_str() || *end != '\0') raise(FaultCode::TypeMismatch);
            if (errno == ERANGE || !std::isfinite(v)) raise(FaultCode::Overflow);
            return v;
        }
    }
    return 0.0;
}

}  // namespace

int columnNumber(const std::string &letters) {
    int n = 0;
    for (char c : letters) {
        if (c < 'A' || c > 'Z') return 0;
        n = n * 26 + (c - 'A' + 1);
        if (n > kLargestColumn) return 0;
    }
    return n;
}

double cellNumber(const WorkbookCell &cell) { return valueOf(cell.kind, cell.number, cell.text); }

struct Workbook::Impl {
    virtual ~Impl() = default;
    virtual int sheetCount() const = 0;
    virtual void readThrough(int sheet, int lastRow, int lastColumn) const = 0;
    virtual WorkbookCell cell(int sheet, int row, int column) const = 0;
    virtual double number(int sheet, int row, int column) const = 0;
};

namespace {

// ---- .xlsx ----

// Looks at the bytes of a part before Qt's XML reader gets them, and refuses markup that no
// workbook holds: a tag, comment or processing instruction longer than kLongestTag, an element
// with more than kMostAttributes attributes, both as too large; a document type declaration,
// a NUL byte or an encoding other than UTF-8, which no workbook part has either, as
// unreadable. (A text is bounded by its characters where it is read, once its escapes are
// decoded: the bytes that spell it say little, "&amp;" being one character.) The markup is
// followed as the reader follows it (quoted attribute values, comments, CDATA sections and
// instructions end where the reader ends them), so that nothing can hide a tag from it.
class MarkupWatch {
public:
    void look(const char *bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) step(bytes[i]);
    }

private:
    enum class State { Text, Open, Bang, Comment, CData, Instruction, Tag };

    void step(char c) {
        if (c == '\0') unreadable();
        if (declaration_ != Declaration::Done) declaration(c);
        switch (state_) {
            case State::Text:
                if (c == '<') {
                    state_ = State::Open;
                    markup_ = 1;
                }
                return;
            case State::Open:
                markupByte();
                if (c == '!') {
                    state_ = State::Bang;
                    bang_.clear();
                } else if (c == '?') {
                    state_ = State::Instruction;
                    last_ = '\0';
                } else {
                    // An element's start or end tag: a new text follows it.
                    state_ = State::Tag;
                    quote_ = '\0';
                    attributes_ = 0;
                    tagByte(c);
                }
                return;
            case State::Bang: {
                markupByte();
                bang_ += c;
                static constexpr std::string_view comment = "--", cdata = "[CDATA[";
                if (bang_ == comment) {
                    state_ = State::Comment;
                    last_ = before_ = '\0';
                } else if (bang_ == cdata) {
                    state_ = State::CData;
                    last_ = before_ = '\0';
                } else if (comment.substr(0, bang_.size()) != bang_ && cdata.substr(0, bang_.size()) != bang_) {
                    unreadable();  // a document type or other declaration
                }
                return;
            }
            case State::Comment:
                markupByte();
                if (c == '>' && last_ == '-' && before_ == '-') state_ = State::Text;
                before_ = last_;
                last_ = c;
                return;
            case State::CData:
                if (c == '>' && last_ == ']' && before_ == ']') state_ = State::Text;
                before_ = last_;
                last_ = c;
                return;
            case State::Instruction:
                markupByte();
                if (c == '>' && last_ == '?') state_ = State::Text;
                last_ = c;
                return;
            case State::Tag:
                markupByte();
                tagByte(c);
                return;
        }
    }

    void tagByte(char c) {
        if (quote_ != '\0') {
            if (c == quote_) quote_ = '\0';
        } else if (c == '"' || c == '\'') {
            quote_ = c;
        } else if (c == '=') {
            if (++attributes_ > kMostAttributes) tooLarge();
        } else if (c == '>') {
            state_ = State::Text;
        }
    }
    void markupByte() {
        if (++markup_ > kLongestTag) tooLarge();
    }

    // The part's start: an optional byte-order mark, then an optional XML declaration, whose
    // encoding, when it names one, must be UTF-8.
    enum class Declaration { Start, Mark, Open, Reading, Done };
    void declaration(char c) {
        static constexpr std::string_view mark = "\xEF\xBB\xBF", open = "<?xml";
        switch (declaration_) {
            case Declaration::Start:
                declaration_ = c == mark[0] ? Declaration::Mark : Declaration::Open;
                start_.clear();
                if (declaration_ == Declaration::Mark) {
                    start_ += c;
                    return;
                }
                break;
            case Declaration::Mark:
                start_ += c;
                if (mark.substr(0, start_.size()) != start_) unreadable();
                if (start_.size() == mark.size()) {
                    declaration_ = Declaration::Open;
                    start_.clear();
                }
                return;
            default: break;
        }
        start_ += c;
        if (declaration_ == Declaration::Open) {
            if (open.substr(0, start_.size()) != start_) {
                declaration_ = Declaration::Done;  // no declaration: UTF-8
                return;
            }
            if (start_.size() == open.size()) declaration_ = Declaration::Reading;
            return;
        }
        if (start_.size() > 2 && start_.compare(start_.size() - 2, 2, "?>") == 0) {
            declaration_ = Declaration::Done;
            checkEncoding();
        }
    }
    void checkEncoding() const {
        const auto at = start_.find("encoding");
        if (at == std::string::npos) return;
        auto q = start_.find_first_of("\"'", at);
        if (q == std::string::npos) unreadable();
        const auto end = start_.find(start_[q], q + 1);
        if (end == std::string::npos) unreadable();
        std::string name = start_.substr(q + 1, end - q - 1);
        for (char &ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name != "utf-8") unreadable();
    }

    State state_ = State::Text;
    std::size_t markup_ = 0;
    int attributes_ = 0;
    char quote_ = '\0', last_ = '\0', before_ = '\0';
    std::string bang_;
    Declaration declaration_ = Declaration::Start;
    std::string start_;  // the part's first bytes, up to the end of its declaration
};

// One part of the archive (a worksheet, the shared strings, ...) unpacked a chunk at a time
// into the XML reader, so that neither the unpacked part nor one of its texts is ever held
// whole. Unpacking beyond what the workbook's reads may unpack together (`unpacked` counts
// it), a single tag or text longer than a piece may be, or nesting deeper than any
// worksheet's, is refused; a part is never refused for the size it declares, since only what
// is read of it counts.
//
// Elements and attributes are known by their names without a prefix, whatever namespace
// their prefix stands for, so the reader's namespace processing is left off: it would find
// each prefix's namespace among all the declarations in scope, for every element, and a part
// declaring thousands of them around a flood of elements would take minutes.
class XmlPart {
public:
    XmlPart(zip_t *zip, const std::string &name, std::size_t &unpacked) : unpacked_(unpacked) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip, name.c_str(), 0, &st) != 0) return;
        file_ = zip_fopen(zip, name.c_str(), 0);
        if (!file_) unreadable();
        chunk_.resize(kChunk);
        x.setNamespaceProcessing(false);
    }
    ~XmlPart() {
        if (file_) zip_fclose(file_);
    }
    XmlPart(const XmlPart &) = delete;
    XmlPart &operator=(const XmlPart &) = delete;

    // Whether the archive has the part at all.
    bool exists() const { return file_ != nullptr; }

    // The next token; the end of the document gives EndDocument.
    QXmlStreamReader::TokenType next() {
        for (;;) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::Invalid) {
                if (x.error() != QXmlStreamReader::PrematureEndOfDocumentError || ended_) unreadable();
                feed();
                continue;
            }
            pending_ = 0;
            if (t == QXmlStreamReader::StartElement && ++depth_ > kDeepestNesting) tooLarge();
            if (t == QXmlStreamReader::EndElement) --depth_;
            return t;
        }
    }
    bool isStart(const char *name) const {
        return x.tokenType() == QXmlStreamReader::StartElement && x.name() == QLatin1String(name);
    }
    bool isEnd(const char *name) const {
        return x.tokenType() == QXmlStreamReader::EndElement && x.name() == QLatin1String(name);
    }
    // Reads on to the end of the element just started.
    void skipElement() {
        const int depth = depth_;
        while (depth_ >= depth) next();
    }
    // The value of an attribute by its name without a prefix; empty when it has none. A
    // namespace declaration (xmlns="...", xmlns:r="...") is no attribute.
    QStringView attribute(const char *name) const {
        // Through a const copy: looping over the reader's own list would make a deep copy of it.
        const QXmlStreamAttributes attributes = x.attributes();
        for (const auto &a : attributes) {
            if (a.name() != QLatin1String(name)) continue;
            const QStringView q = a.qualifiedName();
            if (q.startsWith(QLatin1String("xmlns")) && (q.size() == 5 || q[5] == QLatin1Char(':'))) continue;
            return a.value();
        }
        return {};
    }

    QXmlStreamReader x;

private:
    void feed() {
        const zip_int64_t n = zip_fread(file_, chunk_.data(), static_cast<zip_uint64_t>(kChunk));
        if (n < 0) unreadable();
        if (n == 0) {
            ended_ = true;
            return;
        }
        unpacked_ += static_cast<std::size_t>(n);
        pending_ += n;
        if (unpacked_ > kMostUnpacked || pending_ > kLongestPiece) tooLarge();
        watch_.look(chunk_.constData(), static_cast<std::size_t>(n));
        x.addData(QByteArray(chunk_.constData(), static_cast<qsizetype>(n)));
    }

    zip_file_t *file_ = nullptr;
    QByteArray chunk_;
    MarkupWatch watch_;
    std::size_t &unpacked_;  // bytes the workbook's reads have unpacked so far
    qint64 pending_ = 0;  // bytes given to the reader since it last gave a token
    int depth_ = 0;
    bool ended_ = false;
};

// Appends a text of the XML reader in UTF-8, converted at once without a copy in between.
void appendUtf8(std::string &s, QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    s.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// A cell's text as it is read, bounded by its characters as a spreadsheet counts them: the
// UTF-16 units of the text once XML's escapes are decoded, with each _xHHHH_ (how spreadsheet
// programs write a character that XML cannot hold, a carriage return among them) as the one
// character it stands for. Those are kept as they are written.
class CellText {
public:
    void append(QStringView piece) {
        for (const QChar ch : piece) count(ch.unicode());
        // What may yet turn out to be an escape is left out until that is known.
        if (characters_ - escape_ > kLongestText) tooLarge();
        appendUtf8(text_, piece);
    }
    std::string take() {
        if (characters_ > kLongestText) tooLarge();
        return std::move(text_);
    }

private:
    void count(char16_t c) {
        ++characters_;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (escape_ == 6 && c == '_') {
            characters_ -= 6;  // the seven characters of _xHHHH_ are one
            escape_ = 0;
        } else if ((escape_ == 1 && c == 'x') || (escape_ >= 2 && escape_ < 6 && hex)) {
            ++escape_;
        } else {
            escape_ = c == '_' ? 1 : 0;
        }
    }

    std::string text_;
    qsizetype characters_ = 0;
    qsizetype escape_ = 0;  // characters of a possible _xHHHH_ seen so far
};

// The text of an <si> or <is> element just started: its runs, without phonetic guides.
std::string runs(XmlPart &part) {
    CellText s;
    int depth = 0, phonetic = 0, inText = 0;
    for (;;) {
        const auto t = part.next();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (part.x.name() == QLatin1String("rPh")) ++phonetic;
            if (part.x.name() == QLatin1String("t")) ++inText;
            else if (inText) unreadable();  // a text holds no elements
        } else if (t == QXmlStreamReader::EndElement) {
            if (depth == 0) return s.take();
            --depth;
            if (part.x.name() == QLatin1String("rPh")) --phonetic;
            if (part.x.name() == QLatin1String("t")) --inText;
        } else if ((t == QXmlStreamReader::Characters || t == QXmlStreamReader::EntityReference) && inText &&
                   phonetic == 0) {
            s.append(part.x.text());
        } else if (t == QXmlStreamReader::EndDocument) {
            unreadable();
        }
    }
}

// The text of a <v> element just started.
std::string elementText(XmlPart &part) {
    CellText s;
    for (;;) {
        const auto t = part.next();
        if (t == QXmlStreamReader::EndElement) return s.take();
        if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::EndDocument) unreadable();
        if (t == QXmlStreamReader::Characters || t == QXmlStreamReader::EntityReference) s.append(part.x.text());
    }
}

class XlsxBook : public Workbook::Impl {
public:
    explicit XlsxBook(std::string bytes) : bytes_(std::move(bytes)) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
        if (!source) unreadable();
        zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        zip_error_fini(&error);
        if (!zip_) {
            zip_source_free(source);
            unreadable();
        }
        // A constructor that throws runs no destructor: the archive is let go here.
        try {
            findSheets();
        } catch (...) {
            zip_discard(zip_);
            zip_ = nullptr;
            throw;
        }
    }
    ~XlsxBook() override {
        if (zip_) zip_discard(zip_);
    }

    int sheetCount() const override { return static_cast<int>(sheets_.size()); }

    void readThrough(int sheet, int lastRow, int lastColumn) const override {
        if (sheet < 1 || sheet > sheetCount()) raise(FaultCode::SubscriptRange);
        lastRow = std::min(lastRow, kLargestRow);
        lastColumn = std::min(lastColumn, kLargestColumn);
        auto &cells = loaded_[static_cast<std::size_t>(sheet)];
        if (cells && cells->rows >= lastRow && cells->columns >= lastColumn) return;
        Cells wider;
        wider.rows = std::max(lastRow, cells ? cells->rows : 0);
        wider.columns = std::max(lastColumn, cells ? cells->columns : 0);
        if (cells) textKept_ -= cells->textSize;
        cells.reset();
        const std::size_t keptBefore = textKept_;
        try {
            readSheet(sheets_[static_cast<std::size_t>(sheet - 1)], wider);
        } catch (...) {
            textKept_ = keptBefore;
            throw;
        }
        cells = std::make_unique<Cells>(std::move(wider));
    }

    WorkbookCell cell(int sheet, int row, int column) const override {
        const Kept *k = find(sheet, row, column);
        if (!k) return {};
        WorkbookCell c;
        c.kind = k->kind;
        c.number = k->number;
        c.text = std::string(textOf(*k));
        return c;
    }

    double number(int sheet, int row, int column) const override {
        const Kept *k = find(sheet, row, column);
        return k ? valueOf(k->kind, k->number, textOf(*k)) : 0.0;
    }

private:
    // A cell as kept: its text is a shared string's index or its own.
    struct Kept {
        WorkbookCell::Kind kind = WorkbookCell::Kind::Empty;
        double number = 0.0;
        std::size_t shared = std::string::npos;
        std::string text;
    };
    // The cells of a worksheet up to a last row and column.
    struct Cells {
        int rows = 0, columns = 0;
        std::map<std::pair<int, int>, Kept> cells;
        std::size_t textSize = 0;  // of the cells' own texts
    };

    const Kept *find(int sheet, int row, int column) const {
        if (sheet < 1 || sheet > sheetCount()) raise(FaultCode::SubscriptRange);
        if (row < 1 || row > kLargestRow || column < 1 || column > kLargestColumn) return nullptr;
        readThrough(sheet, row, column);
        const Cells &c = *loaded_[static_cast<std::size_t>(sheet)];
        const auto it = c.cells.find({row, column});
        return it == c.cells.end() ? nullptr : &it->second;
    }

    std::string_view textOf(const Kept &k) const {
        return k.shared == std::string::npos ? std::string_view(k.text) : std::string_view(shared_.at(k.shared));
    }

    void keepText(std::size_t size) const {
        textKept_ += size;
        if (textKept_ > kMostTextKept) tooLarge();
    }

    void findSheets() {
        std::vector<std::string> ids;
        {
            XmlPart book(zip_, "xl/workbook.xml", unpacked_);
            if (!book.exists()) unreadable();
            for (auto t = book.next(); t != QXmlStreamReader::EndDocument; t = book.next())
                if (book.isStart("sheet")) {
                    ids.push_back(book.attribute("id").toString().toStdString());
                    if (ids.size() > kMostSheets) tooLarge();
                }
        }
        XmlPart rels(zip_, "xl/_rels/workbook.xml.rels", unpacked_);
        if (rels.exists()) {
            std::map<std::string, std::string> targets;  // worksheet relationships only
            for (auto t = rels.next(); t != QXmlStreamReader::EndDocument; t = rels.next()) {
                if (!rels.isStart("Relationship")) continue;
                const std::string type = rels.attribute("Type").toString().toStdString();
                if (type.size() < 10 || type.compare(type.size() - 10, 10, "/worksheet") != 0) continue;
                std::string target = rels.attribute("Target").toString().toStdString();
                target = target.rfind('/', 0) == 0 ? target.substr(1) : "xl/" + target;
                targets[rels.attribute("Id").toString().toStdString()] = target;
            }
            for (const auto &id : ids)
                if (const auto it = targets.find(id); it != targets.end()) sheets_.push_back(it->second);
        } else {
            for (std::size_t i = 1; i <= ids.size(); ++i)
                sheets_.push_back("xl/worksheets/sheet" + std::to_string(i) + ".xml");
        }
        loaded_.resize(sheets_.size() + 1);
    }

    // Keeps the shared strings of the given indices, reading the table only as far as the
    // last of them; an index the table does not have makes the workbook unreadable.
    void readSharedStrings(const std::vector<std::size_t> &wanted) const {
        std::vector<std::size_t> missing;
        for (std::size_t i : wanted)
            if (!shared_.count(i)) missing.push_back(i);
        if (missing.empty()) return;
        std::sort(missing.begin(), missing.end());
        missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
        XmlPart sst(zip_, "xl/sharedStrings.xml", unpacked_);
        if (!sst.exists()) unreadable();
        std::size_t index = 0, next = 0;
        while (next < missing.size()) {
            const auto t = sst.next();
            if (t == QXmlStreamReader::EndDocument) unreadable();
            if (!sst.isStart("si")) continue;
            if (index == missing[next]) {
                std::string s = runs(sst);
                keepText(s.size());
                shared_.emplace(index, std::move(s));
                ++next;
            } else {
                sst.skipElement();
            }
            ++index;
        }
    }

    // Reads a worksheet's cells up to the last row and column of `into`. Rows follow each
    // other downwards in every workbook, so the reading stops at the first row below them.
    void readSheet(const std::string &name, Cells &into) const {
        XmlPart part(zip_, name, unpacked_);
        if (!part.exists()) unreadable();
        std::vector<std::size_t> sharedWanted;
        int row = 0, lastColumn = 0;
        for (auto t = part.next(); t != QXmlStreamReader::EndDocument; t = part.next()) {
            if (part.isEnd("sheetData")) break;
            if (t != QXmlStreamReader::StartElement) continue;
            if (part.isStart("row")) {
                const QStringView r = part.attribute("r");
                bool ok = false;
                const int n = r.toInt(&ok);
                row = r.isEmpty() ? row + 1 : ok ? n : 0;
                if (row > into.rows) break;
                lastColumn = 0;
                continue;
            }
            if (!part.isStart("c")) continue;
            int r = row, column = lastColumn + 1;
            const QStringView ref = part.attribute("r");
            if (!ref.isEmpty() && !splitReference(ref, r, column)) unreadable();
            if (r < 1 || r > kLargestRow || column < 1 || column > kLargestColumn) unreadable();
            lastColumn = column;
            if (r > into.rows || column > into.columns) {
                part.skipElement();
                continue;
            }
            std::string type;
            appendUtf8(type, part.attribute("t"));
            std::string value;
            bool haveValue = false, inline_ = false;
            for (;;) {
                const auto u = part.next();
                if (part.isEnd("c")) break;
                if (u == QXmlStreamReader::EndDocument) unreadable();
                if (u != QXmlStreamReader::StartElement) continue;
                if (part.x.name() == QLatin1String("v")) {
                    value = elementText(part);
                    haveValue = true;
                } else if (part.x.name() == QLatin1String("is")) {
                    value = runs(part);
                    haveValue = inline_ = true;
                } else {
                    part.skipElement();
                }
            }
            Kept c;
            if (!haveValue) {
                if (type == "inlineStr") c.kind = WorkbookCell::Kind::Text;
                else continue;  // a formatted cell without a value is empty
            } else if (type == "s") {
                char *end = nullptr;
                const long i = std::strtol(value.c_str(), &end, 10);
                if (end == value.c_str() || i < 0 || i >= 0x7fffffff) unreadable();
                c.kind = WorkbookCell::Kind::Text;
                c.shared = static_cast<std::size_t>(i);
                sharedWanted.push_back(c.shared);
            } else if (type == "str" || type == "inlineStr" || type == "d" || inline_) {
                c.kind = WorkbookCell::Kind::Text;
                c.text = std::move(value);
            } else if (type == "b") {
                c.kind = WorkbookCell::Kind::Boolean;
                c.number = trimmedText(value) == "1" ? -1.0 : 0.0;
            } else if (type == "e") {
                c.kind = WorkbookCell::Kind::Error;
                c.text = std::move(value);
            } else {
                char *end = nullptr;
                const double v = std::strtod(value.c_str(), &end);
                if (end == value.c_str() || !std::isfinite(v)) unreadable();
                c.kind = WorkbookCell::Kind::Number;
                c.number = v;
            }
            // A cell given again (no workbook has one) takes the place of the earlier one.
            Kept &kept = into.cells[{r, column}];
            textKept_ -= kept.text.size();
            into.textSize -= kept.text.size();
            keepText(c.text.size());
            into.textSize += c.text.size();
            kept = std::move(c);
            if (into.cells.size() > kMostCellsKept) tooLarge();
        }
        readSharedStrings(sharedWanted);
    }

    std::string bytes_;
    zip_t *zip_ = nullptr;
    std::vector<std::string> sheets_;
    mutable std::map<std::size_t, std::string> shared_;  // the shared strings read, by index
    mutable std::vector<std::unique_ptr<Cells>> loaded_;
    mutable std::size_t textKept_ = 0;
    mutable std::size_t unpacked_ = 0;  // bytes of markup all reads have unpacked
};

// ---- .xls ----

class XlsBook : public Workbook::Impl {
public:
    explicit XlsBook(const std::string &path) {
        if (freexl_open(path.c_str(), &handle_) != FREEXL_OK) {
            if (handle_) freexl_close(handle_);
            handle_ = nullptr;
            unreadable();
        }
        unsigned int protectedBook = 0, count = 0;
        const bool readable =
            !(freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &protectedBook) == FREEXL_OK &&
              protectedBook == FREEXL_BIFF_PASSWORD) &&
            freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK;
        if (!readable) {  // no destructor runs for a constructor that throws
            freexl_close(handle_);
            handle_ = nullptr;
            unreadable();
        }
        sheets_ = static_cast<int>(count);
    }
    ~XlsBook() override {
        if (handle_) freexl_close(handle_);
    }
    int sheetCount() const override { return sheets_; }
    void readThrough(int sheet, int, int) const override {
        if (sheet < 1 || sheet > sheets_) raise(FaultCode::SubscriptRange);
    }
    double number(int sheet, int row, int column) const override {
        // The library keeps the texts; a cell's is read where it lies, never copied.
        FreeXL_CellValue v;
        if (!value(sheet, row, column, v)) return 0.0;
        switch (v.type) {
            case FREEXL_CELL_INT: return v.value.int_value;
            case FREEXL_CELL_DOUBLE: return v.value.double_value;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                return valueOf(WorkbookCell::Kind::Text, 0.0, v.value.text_value ? v.value.text_value : "");
            default: return 0.0;
        }
    }
    WorkbookCell cell(int sheet, int row, int column) const override {
        FreeXL_CellValue v;
        if (!value(sheet, row, column, v)) return {};
        WorkbookCell c;
        switch (v.type) {
            case FREEXL_CELL_INT:
                c.kind = WorkbookCell::Kind::Number;
                c.number = v.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                c.kind = WorkbookCell::Kind::Number;
                c.number = v.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                c.kind = WorkbookCell::Kind::Text;
                c.text = v.value.text_value ? v.value.text_value : "";
                break;
            default: break;  // empty (freexl also gives formulas as empty)
        }
        return c;
    }

private:
    // The library's value of a cell; false for a cell outside the worksheet's dimensions.
    bool value(int sheet, int row, int column, FreeXL_CellValue &v) const {
        if (sheet < 1 || sheet > sheets_) raise(FaultCode::SubscriptRange);
        if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(sheet - 1)) != FREEXL_OK)
            unreadable();
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) unreadable();
        if (row < 1 || column < 1 || static_cast<unsigned>(row) > rows ||
            static_cast<unsigned>(column) > columns)
            return false;
        if (freexl_get_cell_value(handle_, static_cast<unsigned>(row - 1),
                                  static_cast<unsigned short>(column - 1), &v) != FREEXL_OK)
            unreadable();
        return true;
    }

    const void *handle_ = nullptr;
    int sheets_ = 0;
};

}  // namespace

Workbook::Workbook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Workbook::Workbook(Workbook &&) noexcept = default;
Workbook &Workbook::operator=(Workbook &&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::fromXlsx(std::string bytes) {
    return Workbook(std::make_unique<XlsxBook>(std::move(bytes)));
}

Workbook Workbook::open(const std::string &path) {
    const std::string bytes = readWholeFile(path);
    if (bytes.rfind("PK\x03\x04", 0) == 0) return fromXlsx(bytes);
    if (bytes.rfind("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 0) == 0)
        return Workbook(std::make_unique<XlsBook>(path));
    unreadable();
}

int Workbook::sheetCount() const { return impl_->sheetCount(); }

void Workbook::readThrough(int sheet, int lastRow, int lastColumn) const {
    impl_->readThrough(sheet, lastRow, lastColumn);
}

WorkbookCell Workbook::cell(int sheet, int row, int column) const {
    return impl_->cell(sheet, row, column);
}

double Workbook::number(int sheet, int row, int column) const { return impl_->number(sheet, row, column); }

}  // namespace calyx
