#include "measurement/Workbook.h"

#include <expat.h>
#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <span>
#include <string_view>

#include "core/DataFile.h"
#include "core/Fault.h"

namespace calyx {

namespace {

// What the reader keeps and reads is bounded far above any instrument workbook (an import
// uses a few hundred cells; a cell holds at most 32,767 characters), so that a small archive
// built to unpack into gigabytes, or to repeat one huge text in every cell, is refused at once
// instead of taking the program's memory or minutes of its time.
//
// Every part a read reaches goes through one XML parser, expat, in one pass from its start,
// well-formedness and namespaces checked all the way, and the pass stops once it has what the
// read needs. What a read spends is bounded by two sums over all of a workbook's reads
// together. All the markup it unpacks and parses, kMostUnpacked, is what keeps any workbook
// within about a second (bench/bench_workbook.cpp); it is far above what a genuine workbook
// holds down to the last row an import uses: sheets of 70 rows by 16,384 columns (some 45 MB),
// shared strings numbered after a long text log on another sheet. The markup of what an import
// takes in, the sheet list and its relationships, the cells of its block and the shared
// strings those show, is bounded far tighter, by kMostRead: that is a few hundred kilobytes in
// any instrument workbook, and a flood of elements inside a cell of the block or inside a
// shown text is none that a spreadsheet program writes. Rows below the block are never
// unpacked, so a workbook logged for days still reads. The fuzz build lowers the bounds to keep
// its inputs quick.
//
// Markup that no workbook holds is refused as well: a tag, comment or processing instruction
// longer than kLongestTag (the parser holds one whole before it reports it), an element with
// more than kMostAttributes attributes and namespace declarations, nesting deeper than any
// worksheet's, more memory for the parser's own tables than kMostParserMemory (they keep every
// distinct name of a part), all as too large; a document type declaration (so no entity is
// ever declared, let alone expanded), an encoding other than UTF-8, and anything the parser
// finds ill-formed, as unreadable.
#ifdef CALYX_SMALL_WORKBOOK_LIMITS
constexpr std::size_t kMostRead = 256u << 10;       // bytes of markup that a workbook's reads take in
constexpr std::size_t kMostUnpacked = 2u << 20;     // bytes they unpack and parse, taken in or not
constexpr std::size_t kLongestTag = 8u << 10;       // bytes of one tag, comment or instruction
constexpr std::size_t kLongestText = 8u << 10;      // characters of one cell text
constexpr std::size_t kMostTextKept = 48u << 10;    // texts of the cells read, each once
constexpr std::size_t kMostCellsKept = 2000;
constexpr std::size_t kMostParserMemory = 1u << 20;
#else
constexpr std::size_t kMostRead = 16u << 20;
constexpr std::size_t kMostUnpacked = 96u << 20;
constexpr std::size_t kLongestTag = 64u << 10;      // a real tag is well under 1 KB
constexpr std::size_t kLongestText = 32767;         // the most a cell holds
constexpr std::size_t kMostTextKept = 16u << 20;
constexpr std::size_t kMostCellsKept = 250000;
constexpr std::size_t kMostParserMemory = 8u << 20;  // a genuine part takes the parser some 100 KB
#endif
constexpr int kMostAttributes = 64;  // no element of a workbook part has more than some 25
constexpr int kDeepestNesting = 64;  // a worksheet nests seven deep
constexpr std::size_t kMostSheets = 1024;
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

// A value without the blanks XML allows around it (a number or an index is written with none,
// but a schema's reading of one drops them).
std::string_view withoutXmlBlanks(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal number as a cell's value holds it ("61", "-0.5", "6.1E1"), blanks around it
// allowed; false for anything else, so that nothing is read in part: "12abc", a hexadecimal
// "0x86", an infinity, a number no double holds.
bool decimalNumber(std::string_view s, double &v) {
    s = withoutXmlBlanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars reads "inf", "nan" and the like as well: none is a number here.
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    if (negative) v = -v;
    return true;
}

// A 1-based row number as written; 0 for anything else.
int rowNumber(std::string_view s) {
    int n = 0;
    if (!allDigits(s) || s.size() > 7) return 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n <= kLargestRow ? n : 0;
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
    virtual void readBlock(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn) const = 0;
    virtual WorkbookCell cell(int sheet, int row, int column) const = 0;
    virtual double number(int sheet, int row, int column) const = 0;
};

namespace {

// ---- .xlsx ----

// The names of elements and attributes come from the parser with their namespace in front,
// joined by this character (which no XML text can hold), or alone when they have none.
constexpr XML_Char kNamespaceEnd = '\x01';
constexpr XML_Char kNamespaceEndText[] = {kNamespaceEnd, '\0'};

// The namespaces of a workbook's parts, as transitional and as strict workbooks name them.
constexpr std::string_view kSpreadsheetNamespaces[] = {"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                                                       "http://purl.oclc.org/ooxml/spreadsheetml/main"};
constexpr std::string_view kRelationshipNamespaces[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships"};
constexpr std::string_view kPackageRelationshipNamespaces[] = {
    "http://schemas.openxmlformats.org/package/2006/relationships"};

// Whether a name as the parser gives it is `local` in one of the namespaces, or in none (as
// parts made by hand have them); whatever prefix a writer chose for it does not matter. An
// element of another namespace (an extension of some spreadsheet program) is none of ours.
bool isNamed(const XML_Char *name, std::string_view local, std::span<const std::string_view> namespaces) {
    const std::string_view n(name);
    if (n.size() < local.size() || n.substr(n.size() - local.size()) != local) return false;
    if (n.size() == local.size()) return true;
    if (n[n.size() - local.size() - 1] != kNamespaceEnd) return false;
    const std::string_view space = n.substr(0, n.size() - local.size() - 1);
    return std::find(namespaces.begin(), namespaces.end(), space) != namespaces.end();
}

bool isSpreadsheet(const XML_Char *name, std::string_view local) {
    return isNamed(name, local, kSpreadsheetNamespaces);
}

// The value of an attribute without a namespace (as most of a workbook's are written); none
// when the element has no such attribute.
const XML_Char *attribute(const XML_Char **attributes, std::string_view name) {
    for (const XML_Char **a = attributes; *a; a += 2)
        if (name == a[0]) return a[1];
    return nullptr;
}

// What a workbook's reads have spent, all of them together: the bytes of its parts unpacked
// and parsed, and of those the bytes of what they took in.
struct Spent {
    std::size_t unpacked = 0;
    std::size_t read = 0;
};

// The parser's memory comes from here, so that its own tables are bounded too: they keep every
// distinct element name, attribute name and prefix of a part. One pass parses at a time on a
// thread, so what the thread's parser holds is counted for the thread; each block carries its
// size in front of it.
thread_local std::size_t parserMemory = 0;

union BlockHead {
    std::size_t size;
    std::max_align_t alignment;
};

void *parserAllocate(std::size_t size) {
    if (size > kMostParserMemory - parserMemory) return nullptr;  // the parser reports it as no memory
    auto *head = static_cast<BlockHead *>(std::malloc(sizeof(BlockHead) + size));
    if (!head) return nullptr;
    head->size = size;
    parserMemory += size;
    return head + 1;
}

void parserFree(void *block) {
    if (!block) return;
    BlockHead *head = static_cast<BlockHead *>(block) - 1;
    parserMemory -= head->size;
    std::free(head);
}

void *parserReallocate(void *block, std::size_t size) {
    if (!block) return parserAllocate(size);
    BlockHead *head = static_cast<BlockHead *>(block) - 1;
    const std::size_t before = head->size;
    if (size > before && size - before > kMostParserMemory - parserMemory) return nullptr;
    auto *moved = static_cast<BlockHead *>(std::realloc(head, sizeof(BlockHead) + size));
    if (!moved) return nullptr;
    moved->size = size;
    parserMemory = parserMemory - before + size;
    return moved + 1;
}

const XML_Memory_Handling_Suite kParserMemory = {parserAllocate, parserReallocate, parserFree};

// What reads a part: told of each element's start and end and of the text between, by the
// pass that parses the part. It may raise a Fault, which ends the pass.
class PartReader {
public:
    virtual ~PartReader() = default;
    virtual void start(const XML_Char *name, const XML_Char **attributes) = 0;
    virtual void end(const XML_Char *name) = 0;
    virtual void text(const XML_Char *, int) {}
};

// One pass of the parser over a part of the archive, from its start: the part is unpacked a
// piece at a time, straight into the parser's buffer, and each piece parsed as it comes, so
// that neither the part nor one of its texts is ever held whole. The pass ends at the part's
// end, which must leave the document whole, or where its reader says it has what it needs
// (finish), or at the first fault.
class XmlPass {
public:
    XmlPass(zip_t *zip, const std::string &name, Spent &spent) : spent_(spent) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip, name.c_str(), 0, &st) != 0) return;
        parser_ = XML_ParserCreate_MM(nullptr, &kParserMemory, kNamespaceEndText);
        if (!parser_) tooLarge();
        file_ = zip_fopen(zip, name.c_str(), 0);
        if (!file_) {
            XML_ParserFree(parser_);  // a constructor that throws runs no destructor
            unreadable();
        }
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, onStart, onEnd);
        XML_SetCharacterDataHandler(parser_, onText);
        XML_SetStartNamespaceDeclHandler(parser_, onNamespace);
        XML_SetXmlDeclHandler(parser_, onDeclaration);
        XML_SetStartDoctypeDeclHandler(parser_, onDocumentType);
        // Comments, instructions and the rest come here: markup the parser has gone through.
        XML_SetDefaultHandlerExpand(parser_, onOther);
    }
    ~XmlPass() {
        if (parser_) XML_ParserFree(parser_);
        if (file_) zip_fclose(file_);
    }
    XmlPass(const XmlPass &) = delete;
    XmlPass &operator=(const XmlPass &) = delete;

    // Whether the archive has the part at all.
    bool exists() const { return file_ != nullptr; }

    // Parses the part for `reader`; `whole` counts all of it as markup taken in. True when the
    // reader finished it, false when the part ended first.
    bool run(PartReader &reader, bool whole = false) {
        reader_ = &reader;
        if (whole) readFrom_ = 0;
        for (bool first = true;; first = false) {
            void *buffer = XML_GetBuffer(parser_, static_cast<int>(kWorkbookPieceBytes));
            if (!buffer) tooLarge();
            const zip_int64_t n = zip_fread(file_, buffer, kWorkbookPieceBytes);
            if (n < 0) unreadable();
            if (first && n >= 2) refuseUtf16(static_cast<const unsigned char *>(buffer));
            fed_ += static_cast<std::size_t>(n);
            spend(static_cast<std::size_t>(n));
            progressed_ = false;
            const XML_Status status = XML_ParseBuffer(parser_, static_cast<int>(n), n == 0);
            if (fault_) std::rethrow_exception(fault_);
            if (finished_) break;
            if (status != XML_STATUS_OK) {
                const XML_Error error = XML_GetErrorCode(parser_);
                if (error == XML_ERROR_NO_MEMORY || error == XML_ERROR_AMPLIFICATION_LIMIT_BREACH) tooLarge();
                unreadable();
            }
            if (n == 0) break;
            // The markup the parser holds unreported, a tag or comment not yet whole: at most
            // what it was given since it last reported something.
            held_ = progressed_ ? static_cast<std::size_t>(n) : held_ + static_cast<std::size_t>(n);
            if (held_ > kLongestTag + kWorkbookPieceBytes) tooLarge();
            if (readFrom_ != kNotReading && spent_.read + (fed_ - readFrom_) > kMostRead) tooLarge();
        }
        if (whole) endRead(fed_);
        return finished_;
    }

    // Called by the reader: it has what it needs, and the pass ends here.
    void finish() {
        finished_ = true;
        XML_StopParser(parser_, XML_FALSE);
    }
    // The elements open, the one that starts or ends included.
    int depth() const { return depth_; }
    // The markup from the start of the element that starts to the end of the one that ends is
    // taken in.
    void beginRead() { readFrom_ = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_)); }
    void endRead() { endRead(static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_))); }

private:
    static constexpr std::size_t kNotReading = ~std::size_t{0};

    void spend(std::size_t bytes) {
        spent_.unpacked += bytes;
        if (spent_.unpacked > kMostUnpacked) tooLarge();
    }

    void endRead(std::size_t to) {
        if (readFrom_ == kNotReading) return;
        spent_.read += to - std::min(to, readFrom_);
        readFrom_ = kNotReading;
        if (spent_.read > kMostRead) tooLarge();
    }

    // A part in UTF-16 (a byte-order mark or a NUL byte among the first two, which the parser
    // would take for UTF-16 even without a declaration) is none that a workbook holds.
    static void refuseUtf16(const unsigned char *b) {
        if ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE) || b[0] == 0 || b[1] == 0) unreadable();
    }

    // The handlers: nothing may be thrown through the parser, so a fault is kept and the parse
    // stopped, and it is raised again once the parser has returned. The parser may still report
    // an event or two after it was stopped; they are let pass.
    template <typename F>
    static void handle(void *data, F f) {
        auto &self = *static_cast<XmlPass *>(data);
        if (self.fault_ || self.finished_) return;
        self.progressed_ = true;
        try {
            f(self);
        } catch (...) {
            self.fault_ = std::current_exception();
            XML_StopParser(self.parser_, XML_FALSE);
        }
    }
    static void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes) {
        handle(data, [&](XmlPass &self) {
            if (++self.depth_ > kDeepestNesting) tooLarge();
            int count = self.declarations_;
            self.declarations_ = 0;
            for (const XML_Char **a = attributes; *a; a += 2) {
                if (++count > kMostAttributes) tooLarge();
                // To find an attribute given twice, the parser goes through a qualified name
                // with its whole namespace: a long namespace named on attribute after attribute
                // would cost it far more than their bytes, so that is what they count.
                if (std::strchr(a[0], kNamespaceEnd)) self.spend(std::strlen(a[0]));
            }
            if (count > kMostAttributes) tooLarge();
            self.reader_->start(name, attributes);
        });
    }
    static void XMLCALL onEnd(void *data, const XML_Char *name) {
        handle(data, [&](XmlPass &self) {
            self.reader_->end(name);
            --self.depth_;
        });
    }
    static void XMLCALL onText(void *data, const XML_Char *s, int length) {
        handle(data, [&](XmlPass &self) { self.reader_->text(s, length); });
    }
    // A namespace declaration is one more attribute of the element that follows.
    static void XMLCALL onNamespace(void *data, const XML_Char *, const XML_Char *) {
        handle(data, [](XmlPass &self) { ++self.declarations_; });
    }
    static void XMLCALL onDeclaration(void *data, const XML_Char *, const XML_Char *encoding, int) {
        handle(data, [&](XmlPass &) {
            if (!encoding) return;  // UTF-8
            const std::string_view e(encoding);
            const auto same = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; };
            if (!std::equal(e.begin(), e.end(), std::string_view("utf-8").begin(), std::string_view("utf-8").end(), same))
                unreadable();
        });
    }
    static void XMLCALL onDocumentType(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int) {
        handle(data, [](XmlPass &) { unreadable(); });
    }
    static void XMLCALL onOther(void *data, const XML_Char *, int) {
        handle(data, [](XmlPass &) {});
    }

    Spent &spent_;
    zip_file_t *file_ = nullptr;
    XML_Parser parser_ = nullptr;
    PartReader *reader_ = nullptr;
    std::exception_ptr fault_;
    bool finished_ = false;
    bool progressed_ = false;  // whether the parser reported anything from the latest piece
    int depth_ = 0;
    int declarations_ = 0;       // namespace declarations of the element about to start
    std::size_t fed_ = 0;        // bytes of the part given to the parser
    std::size_t held_ = 0;       // of those, the most it may hold unreported
    std::size_t readFrom_ = kNotReading;  // where the markup taken in began
};

// A cell's text as it is read, bounded by its characters as a spreadsheet counts them: the
// UTF-16 units of the text once XML's escapes are decoded, with each _xHHHH_ (how spreadsheet
// programs write a character that XML cannot hold, a carriage return among them) as the one
// character it stands for. Those are kept as they are written. The parser hands a text over in
// as many pieces as it likes.
class CellText {
public:
    void append(const XML_Char *s, int length) {
        for (int i = 0; i < length; ++i) count(static_cast<unsigned char>(s[i]));
        // What may yet turn out to be an escape is left out until that is known.
        if (characters_ - escape_ > kLongestText) tooLarge();
        text_.append(s, static_cast<std::size_t>(length));
    }
    std::string take() {
        if (characters_ > kLongestText) tooLarge();
        characters_ = escape_ = 0;
        std::string text = std::move(text_);
        text_.clear();
        return text;
    }

private:
    void count(unsigned char c) {
        if ((c & 0xC0) == 0x80) return;  // a UTF-8 sequence goes on
        characters_ += c >= 0xF0 ? 2 : 1;  // beyond the first 65,536 characters: two units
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
    std::size_t characters_ = 0;
    std::size_t escape_ = 0;  // characters of a possible _xHHHH_ seen so far
};

// The text of an <si> or <is> element: its runs' texts (<t>), without phonetic guides (<rPh>),
// told of the elements inside it.
class Runs {
public:
    void start(const XML_Char *name) {
        if (inText_) unreadable();  // a text holds no elements
        if (isSpreadsheet(name, "t")) inText_ = true;
        else if (isSpreadsheet(name, "rPh")) ++phonetic_;
    }
    void end(const XML_Char *name) {
        if (inText_) inText_ = false;  // nothing starts inside a text: the text ends
        else if (isSpreadsheet(name, "rPh")) --phonetic_;
    }
    void text(const XML_Char *s, int length) {
        if (inText_ && phonetic_ == 0) text_.append(s, length);
    }
    std::string take() { return text_.take(); }

private:
    CellText text_;
    bool inText_ = false;
    int phonetic_ = 0;
};

// The sheets' relationship ids, in the order of the workbook's tabs.
class SheetListReader final : public PartReader {
public:
    SheetListReader(const XmlPass &pass, std::vector<std::string> &ids) : pass_(pass), ids_(ids) {}
    void start(const XML_Char *name, const XML_Char **attributes) override {
        const int depth = pass_.depth();
        if (depth == 2) inSheets_ = isSpreadsheet(name, "sheets");
        if (depth != 3 || !inSheets_ || !isSpreadsheet(name, "sheet")) return;
        std::string id;
        for (const XML_Char **a = attributes; *a; a += 2)
            if (isNamed(a[0], "id", kRelationshipNamespaces)) id = a[1];
        ids_.push_back(std::move(id));
        if (ids_.size() > kMostSheets) tooLarge();
    }
    void end(const XML_Char *) override {
        if (pass_.depth() == 2) inSheets_ = false;
    }

private:
    const XmlPass &pass_;
    std::vector<std::string> &ids_;
    bool inSheets_ = false;
};

// The worksheets' parts by their relationship ids, of the ids asked for.
class RelationshipsReader final : public PartReader {
public:
    RelationshipsReader(const XmlPass &pass, const std::vector<std::string> &ids,
                        std::map<std::string, std::string> &targets)
        : pass_(pass), ids_(ids), targets_(targets) {}
    void start(const XML_Char *name, const XML_Char **attributes) override {
        if (pass_.depth() != 2 || !isNamed(name, "Relationship", kPackageRelationshipNamespaces)) return;
        const XML_Char *id = attribute(attributes, "Id");
        const XML_Char *type = attribute(attributes, "Type");
        const XML_Char *target = attribute(attributes, "Target");
        const std::string_view t = type ? type : "";
        constexpr std::string_view worksheet = "/worksheet";
        if (!id || !target || t.size() < worksheet.size() || t.substr(t.size() - worksheet.size()) != worksheet) return;
        if (std::find(ids_.begin(), ids_.end(), id) == ids_.end()) return;
        const std::string_view path(target);
        targets_[id] = path.rfind('/', 0) == 0 ? std::string(path.substr(1)) : "xl/" + std::string(path);
    }
    void end(const XML_Char *) override {}

private:
    const XmlPass &pass_;
    const std::vector<std::string> &ids_;
    std::map<std::string, std::string> &targets_;
};

// The shared strings of the given indices (ascending, each once): the table is parsed only as
// far as the last of them, and only those are taken in.
class SharedStringsReader final : public PartReader {
public:
    SharedStringsReader(XmlPass &pass, const std::vector<std::size_t> &wanted,
                        const std::function<void(std::size_t, std::string)> &keep)
        : pass_(pass), wanted_(wanted), keep_(keep) {}
    void start(const XML_Char *name, const XML_Char **) override {
        const int depth = pass_.depth();
        if (depth > 2 && reading_) runs_.start(name);
        if (depth != 2 || !isSpreadsheet(name, "si")) return;
        inItem_ = true;
        reading_ = index_ == wanted_[next_];
        if (!reading_) return;
        runs_ = Runs();
        pass_.beginRead();
    }
    void end(const XML_Char *name) override {
        const int depth = pass_.depth();
        if (depth > 2 && reading_) runs_.end(name);
        if (depth != 2 || !inItem_) return;
        inItem_ = false;
        if (reading_) {
            pass_.endRead();
            keep_(index_, runs_.take());
            reading_ = false;
            if (++next_ == wanted_.size()) pass_.finish();
        }
        ++index_;
    }
    void text(const XML_Char *s, int length) override {
        if (reading_) runs_.text(s, length);
    }

private:
    XmlPass &pass_;
    const std::vector<std::size_t> &wanted_;
    const std::function<void(std::size_t, std::string)> &keep_;
    std::size_t index_ = 0, next_ = 0;
    bool inItem_ = false, reading_ = false;
    Runs runs_;
};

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

    void readBlock(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn) const override {
        if (sheet < 1 || sheet > sheetCount()) raise(FaultCode::SubscriptRange);
        firstRow = std::max(firstRow, 1);
        firstColumn = std::max(firstColumn, 1);
        lastRow = std::min(lastRow, kLargestRow);
        lastColumn = std::min(lastColumn, kLargestColumn);
        if (firstRow > lastRow || firstColumn > lastColumn) return;
        auto &cells = loaded_[static_cast<std::size_t>(sheet)];
        if (cells && cells->firstRow <= firstRow && cells->firstColumn <= firstColumn && cells->lastRow >= lastRow &&
            cells->lastColumn >= lastColumn)
            return;
        // A block beside the one read before is read together with it.
        Cells wider;
        wider.firstRow = std::min(firstRow, cells ? cells->firstRow : firstRow);
        wider.firstColumn = std::min(firstColumn, cells ? cells->firstColumn : firstColumn);
        wider.lastRow = std::max(lastRow, cells ? cells->lastRow : 0);
        wider.lastColumn = std::max(lastColumn, cells ? cells->lastColumn : 0);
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
    // The cells of a block of a worksheet.
    struct Cells {
        int firstRow = 1, firstColumn = 1, lastRow = 0, lastColumn = 0;
        std::map<std::pair<int, int>, Kept> cells;
        std::size_t textSize = 0;  // of the cells' own texts
    };

    // Reads the cells of a worksheet's block: the rows of the block, in whatever order they
    // come, and in each the cells of the block's columns. The rows around the block and the
    // cells beside it are parsed as markup only, their numbers and references looked at no
    // further than it takes to know that they lie outside it. The reading stops once every row
    // of the block has ended; a block that lacks a row is read to the end of the part, whose
    // markup must then be whole (an end tag of the sheet's data among its rows, say, is no end
    // of the rows that follow it).
    class SheetReader final : public PartReader {
    public:
        SheetReader(const XlsxBook &book, XmlPass &pass, Cells &into, std::vector<std::size_t> &sharedWanted)
            : book_(book), pass_(pass), into_(into), sharedWanted_(sharedWanted),
              rowSeen_(static_cast<std::size_t>(into.lastRow - into.firstRow + 1)) {}

        void start(const XML_Char *name, const XML_Char **attributes) override {
            switch (pass_.depth()) {
                case 2:
                    inData_ = isSpreadsheet(name, "sheetData");
                    return;
                case 3:
                    if (inData_ && isSpreadsheet(name, "row")) startRow(attributes);
                    return;
                case 4:
                    if (inBlockRow_ && isSpreadsheet(name, "c")) startCell(attributes);
                    return;
                case 5:
                    if (!inCell_) return;
                    if (inValue_) unreadable();  // a value holds no elements
                    if (isSpreadsheet(name, "v")) {
                        inValue_ = true;
                    } else if (isSpreadsheet(name, "is")) {
                        inInline_ = true;
                        runs_ = Runs();
                    }
                    return;
                default:
                    if (inCell_) {
                        if (inValue_) unreadable();
                        if (inInline_) runs_.start(name);
                    }
                    return;
            }
        }

        void end(const XML_Char *name) override {
            switch (pass_.depth()) {
                case 3:
                    if (inBlockRow_) endBlockRow();
                    inBlockRow_ = false;
                    return;
                case 4:
                    if (inCell_) endCell();
                    return;
                case 5:
                    if (inValue_) {
                        value_ = valueText_.take();
                        haveValue_ = true;
                        inValue_ = false;
                    } else if (inInline_) {
                        value_ = runs_.take();
                        haveValue_ = inlineText_ = true;
                        inInline_ = false;
                    }
                    return;
                default:
                    if (inInline_) runs_.end(name);
                    return;
            }
        }

        void text(const XML_Char *s, int length) override {
            if (inValue_) valueText_.append(s, length);
            else if (inInline_) runs_.text(s, length);
        }

    private:
        void startRow(const XML_Char **attributes) {
            const XML_Char *r = attribute(attributes, "r");
            row_ = !r || !*r ? row_ + 1 : rowNumber(r);
            if (row_ < 1 || row_ > kLargestRow) unreadable();
            lastColumn_ = 0;
            inBlockRow_ = row_ >= into_.firstRow && row_ <= into_.lastRow;
        }

        void endBlockRow() {
            const auto at = static_cast<std::size_t>(row_ - into_.firstRow);
            if (!rowSeen_[at]) {
                rowSeen_[at] = true;
                if (++rowsSeen_ == rowSeen_.size()) pass_.finish();  // the block is whole
            }
        }

        // A cell of a row of the block: its column from its reference's letters, or the one
        // after the cell before it when it has no reference. Of a cell in the block's columns
        // the reference must be whole and name the row it stands in.
        void startCell(const XML_Char **attributes) {
            const XML_Char *t = nullptr, *r = nullptr;
            for (const XML_Char **a = attributes; *a; a += 2) {
                if (std::strcmp(a[0], "r") == 0) r = a[1];
                else if (std::strcmp(a[0], "t") == 0) t = a[1];
            }
            const std::string_view ref = r ? r : "";
            std::size_t letters = 0;
            int column = 0;
            if (ref.empty()) {
                column = lastColumn_ + 1;
            } else {
                for (; letters < ref.size() && letters <= 3; ++letters) {
                    const char c = ref[letters];
                    if (c >= 'a' && c <= 'z') column = column * 26 + (c - 'a' + 1);
                    else if (c >= 'A' && c <= 'Z') column = column * 26 + (c - 'A' + 1);
                    else break;
                }
                if (letters == 0 || letters > 3) unreadable();
            }
            if (column < 1 || column > kLargestColumn) unreadable();
            lastColumn_ = column;
            if (column < into_.firstColumn || column > into_.lastColumn) return;
            if (!ref.empty() && rowNumber(ref.substr(letters)) != row_) unreadable();
            inCell_ = true;
            column_ = column;
            type_ = t ? t : "";
            haveValue_ = inlineText_ = false;
            value_.clear();
            pass_.beginRead();
        }

        // The cell's value as its type says, kept in the block.
        void endCell() {
            pass_.endRead();
            inCell_ = false;
            Kept c;
            const std::string_view type = type_;
            if (!haveValue_) {
                if (type != "inlineStr") return;  // a formatted cell without a value is empty
                c.kind = WorkbookCell::Kind::Text;
            } else if (type == "s") {
                // A shared string's index, whole.
                std::string_view digits = withoutXmlBlanks(value_);
                if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
                std::size_t index = 0;
                if (!allDigits(digits) || digits.size() > 10) unreadable();
                std::from_chars(digits.data(), digits.data() + digits.size(), index);
                if (index >= 0x7fffffff) unreadable();
                c.kind = WorkbookCell::Kind::Text;
                c.shared = index;
                sharedWanted_.push_back(index);
            } else if (type == "str" || type == "inlineStr" || type == "d" || inlineText_) {
                c.kind = WorkbookCell::Kind::Text;
                c.text = std::move(value_);
            } else if (type == "b") {
                c.kind = WorkbookCell::Kind::Boolean;
                c.number = trimmedText(value_) == "1" ? -1.0 : 0.0;
            } else if (type == "e") {
                c.kind = WorkbookCell::Kind::Error;
                c.text = std::move(value_);
            } else if (withoutXmlBlanks(value_).empty()) {
                return;  // a formula whose result was never stored: as empty as a cell without one
            } else {
                if (!decimalNumber(value_, c.number)) unreadable();
                c.kind = WorkbookCell::Kind::Number;
            }
            // A cell given again (no workbook has one) takes the place of the earlier one.
            Kept &kept = into_.cells[{row_, column_}];
            book_.textKept_ -= kept.text.size();
            into_.textSize -= kept.text.size();
            book_.keepText(c.text.size());
            into_.textSize += c.text.size();
            kept = std::move(c);
            if (into_.cells.size() > kMostCellsKept) tooLarge();
        }

        const XlsxBook &book_;
        XmlPass &pass_;
        Cells &into_;
        std::vector<std::size_t> &sharedWanted_;
        std::vector<bool> rowSeen_;  // the block's rows that have ended
        std::size_t rowsSeen_ = 0;
        bool inData_ = false, inBlockRow_ = false, inCell_ = false, inValue_ = false, inInline_ = false;
        int row_ = 0, lastColumn_ = 0, column_ = 0;
        std::string type_, value_;
        bool haveValue_ = false, inlineText_ = false;
        CellText valueText_;
        Runs runs_;
    };

    const Kept *find(int sheet, int row, int column) const {
        if (sheet < 1 || sheet > sheetCount()) raise(FaultCode::SubscriptRange);
        if (row < 1 || row > kLargestRow || column < 1 || column > kLargestColumn) return nullptr;
        readBlock(sheet, row, column, row, column);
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

    // The worksheets in the order of their tabs, by their parts: through the sheet list's
    // relationship ids when the workbook has relationships, else numbered.
    void findSheets() {
        std::vector<std::string> ids;
        {
            XmlPass book(zip_, "xl/workbook.xml", spent_);
            if (!book.exists()) unreadable();
            SheetListReader list(book, ids);
            book.run(list, true);
        }
        XmlPass rels(zip_, "xl/_rels/workbook.xml.rels", spent_);
        if (rels.exists()) {
            std::map<std::string, std::string> targets;  // worksheet relationships only
            RelationshipsReader reader(rels, ids, targets);
            rels.run(reader, true);
            for (const auto &id : ids)
                if (const auto it = targets.find(id); it != targets.end()) sheets_.push_back(it->second);
        } else {
            for (std::size_t i = 1; i <= ids.size(); ++i)
                sheets_.push_back("xl/worksheets/sheet" + std::to_string(i) + ".xml");
        }
        loaded_.resize(sheets_.size() + 1);
    }

    // Keeps the shared strings of the given indices that are not kept yet. The table is parsed
    // only as far as the last of them; an index the table does not have makes the workbook
    // unreadable.
    void readSharedStrings(std::vector<std::size_t> wanted) const {
        wanted.erase(std::remove_if(wanted.begin(), wanted.end(), [&](std::size_t i) { return shared_.count(i) != 0; }),
                     wanted.end());
        if (wanted.empty()) return;
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        XmlPass sst(zip_, "xl/sharedStrings.xml", spent_);
        if (!sst.exists()) unreadable();
        const std::function<void(std::size_t, std::string)> keep = [&](std::size_t index, std::string s) {
            keepText(s.size());
            shared_.emplace(index, std::move(s));
        };
        SharedStringsReader reader(sst, wanted, keep);
        if (!sst.run(reader)) unreadable();
    }

    void readSheet(const std::string &name, Cells &into) const {
        XmlPass part(zip_, name, spent_);
        if (!part.exists()) unreadable();
        std::vector<std::size_t> sharedWanted;
        SheetReader reader(*this, part, into, sharedWanted);
        part.run(reader);
        readSharedStrings(std::move(sharedWanted));
    }

    std::string bytes_;
    zip_t *zip_ = nullptr;
    std::vector<std::string> sheets_;
    mutable std::map<std::size_t, std::string> shared_;  // the shared strings read, by index
    mutable std::vector<std::unique_ptr<Cells>> loaded_;
    mutable std::size_t textKept_ = 0;
    mutable Spent spent_;  // by all the workbook's reads together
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
    void readBlock(int sheet, int, int, int, int) const override {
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

void Workbook::readBlock(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn) const {
    impl_->readBlock(sheet, firstRow, firstColumn, lastRow, lastColumn);
}

WorkbookCell Workbook::cell(int sheet, int row, int column) const {
    return impl_->cell(sheet, row, column);
}

double Workbook::number(int sheet, int row, int column) const { return impl_->number(sheet, row, column); }

}  // namespace calyx
