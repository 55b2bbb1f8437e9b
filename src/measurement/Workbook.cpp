#include "measurement/Workbook.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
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
// The time a workbook can take is bounded as well, by two sums over all of a workbook's reads
// together. An import parses little: the sheet list and its relationships, the cells of its
// block and the shared strings those cells show, at most kMostParsed bytes of markup, which
// Qt's reader goes through at some 20 MB a second or more even when it is the slowest markup
// there is (elements of a few bytes, tags of many attributes). Everything else it reaches, the
// rows above its block, the cells beside it and the shared strings before the ones it shows,
// it passes over with a plain scan of the bytes, many times as fast, so that a genuine
// workbook is never refused for what it holds outside the block: sheets of 70 rows by 16,384
// columns (some 45 MB down to the last row an import uses), shared strings numbered after a
// long text log on another sheet. All it unpacks, passed over or parsed, is bounded by
// kMostUnpacked, so that no workbook takes more than about a second whatever it holds
// (bench/bench_workbook.cpp). Rows below the block are never unpacked, so a workbook logged
// for days still reads. The fuzz build lowers the bounds to keep its inputs quick.
#ifdef CALYX_SMALL_WORKBOOK_LIMITS
constexpr std::size_t kMostParsed = 256u << 10;         // bytes of markup a workbook's reads parse
constexpr std::size_t kMostUnpacked = 2u << 20;         // bytes they unpack, parsed or passed over
constexpr qint64 kLongestPiece = 16 << 10;              // bytes the XML reader takes without a token
constexpr std::size_t kLongestTag = 8u << 10;           // bytes of one tag, comment or instruction
constexpr qsizetype kLongestText = 8 << 10;             // characters of one cell text
constexpr std::size_t kMostTextKept = 48u << 10;        // texts of the cells read, each once
constexpr std::size_t kMostCellsKept = 2000;
#else
constexpr std::size_t kMostParsed = 16u << 20;
constexpr std::size_t kMostUnpacked = 128u << 20;
constexpr qint64 kLongestPiece = 1 << 20;
constexpr std::size_t kLongestTag = 64u << 10;          // a real tag is well under 1 KB
constexpr qsizetype kLongestText = 32767;               // the most a cell holds
constexpr std::size_t kMostTextKept = 16u << 20;
constexpr std::size_t kMostCellsKept = 250000;
#endif
constexpr int kMostAttributes = 64;  // no element of a workbook part has more than some 25
constexpr int kDeepestNesting = 64;  // a worksheet nests seven deep
constexpr std::size_t kMostSheets = 1024;
constexpr qint64 kChunk = 16 << 10;  // a part is unpacked and scanned this much at a time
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
    virtual void readBlock(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn) const = 0;
    virtual WorkbookCell cell(int sheet, int row, int column) const = 0;
    virtual double number(int sheet, int row, int column) const = 0;
};

namespace {

// ---- .xlsx ----

// What a workbook's reads have spent, all of them together: the bytes of its parts unpacked,
// and of those the bytes given to Qt's XML reader.
struct Spent {
    std::size_t unpacked = 0;
    std::size_t parsed = 0;
};

// One part of the archive (the sheet list, a worksheet, the shared strings, ...) unpacked a
// chunk at a time, so that the part is never held whole, and passed over with a plain scan of
// its bytes. The scan follows the markup as an XML reader follows it (quoted attribute values,
// comments, CDATA sections and instructions end where the reader ends them, so that nothing
// can hide a tag from it) and counts the elements open, so it finds the start tags an import
// looks for (rows, cells, shared strings) and the end of any element without parsing what lies
// between; the elements an import reads go to Qt's reader (XmlPiece) exactly as they stand.
//
// Wherever it stands, it refuses markup that no workbook holds: a tag, comment or processing
// instruction longer than kLongestTag, an element with more than kMostAttributes attributes,
// nesting deeper than any worksheet's, all as too large; a document type declaration, a NUL
// byte, an encoding other than UTF-8, an element without a name, an end tag where none is open,
// a second root or a part that ends inside its markup, as unreadable. (A text is bounded by its
// characters where it is read, once its escapes are decoded: the bytes that spell it say
// little, "&amp;" being one character.)
//
// Elements and attributes are known by their names without a prefix, whatever namespace their
// prefix stands for, so namespaces are never looked up (Qt's reader has its namespace
// processing left off as well): finding each prefix's namespace among all the declarations in
// scope, for every element, would take minutes in a part declaring thousands of them around a
// flood of elements.
class PartScan {
public:
    PartScan(zip_t *zip, const std::string &name, Spent &spent) : spent_(spent) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip, name.c_str(), 0, &st) != 0) return;
        file_ = zip_fopen(zip, name.c_str(), 0);
        if (!file_) unreadable();
        chunk_.resize(kChunk);
    }
    ~PartScan() {
        if (file_) zip_fclose(file_);
    }
    PartScan(const PartScan &) = delete;
    PartScan &operator=(const PartScan &) = delete;

    // Whether the archive has the part at all.
    bool exists() const { return file_ != nullptr; }

    // Passes over the part to the end of the next start tag named one of `starts`, or of the
    // next end tag named `end`; false at the part's end.
    bool next(std::initializer_list<std::string_view> starts, std::string_view end = {}) {
        for (;;) {
            if (pos_ == size_ && !refill()) return false;
            if (scan(starts, end, kNoDepth) == Stop::Tag) return true;
        }
    }
    // Of the tag found: whether it is an end tag, its name without a prefix, whether it closes
    // itself, and as it stands (a start tag only).
    bool isEnd() const { return endTag_; }
    std::string_view name() const { return localName(); }
    bool selfClosing() const { return selfClosing_; }
    const std::string &tag() const { return tag_; }
    // The value of an attribute of the start tag found, by its name without a prefix; none
    // when it has no such attribute. A namespace declaration (xmlns="...", xmlns:r="...") is
    // no attribute.
    std::optional<std::string> attribute(std::string_view wanted) const {
        const std::string_view t(tag_);
        std::size_t i = 1 + nameLength_;
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        for (;;) {
            while (i < t.size() && blank(t[i])) ++i;
            if (i >= t.size() || t[i] == '/' || t[i] == '>') return std::nullopt;
            const std::size_t nameStart = i;
            while (i < t.size() && !blank(t[i]) && t[i] != '=') ++i;
            const std::string_view qualified = t.substr(nameStart, i - nameStart);
            while (i < t.size() && blank(t[i])) ++i;
            if (i >= t.size() || t[i] != '=') unreadable();
            ++i;
            while (i < t.size() && blank(t[i])) ++i;
            if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) unreadable();
            const std::size_t valueEnd = t.find(t[i], i + 1);
            if (valueEnd == std::string_view::npos) unreadable();
            const std::string_view value = t.substr(i + 1, valueEnd - i - 1);
            i = valueEnd + 1;
            const std::size_t colon = qualified.rfind(':');
            const bool declaration = qualified == "xmlns" || qualified.substr(0, 6) == "xmlns:";
            if (!declaration && qualified.substr(colon == std::string_view::npos ? 0 : colon + 1) == wanted)
                return unescaped(value);
        }
    }

    // The elements open: after a start tag found, its own element among them unless the tag
    // closes itself.
    int depth() const { return depth_; }
    // Passes over the part until no more than `depth` elements are open.
    void closeTo(int depth) {
        while (depth_ > depth) {
            if (pos_ == size_ && !refill()) unreadable();
            scan({}, {}, depth);
        }
    }
    // Appends the part's next bytes, a chunk at most, up to the point where no more than `depth`
    // elements are open, or for kNoDepth up to the part's end; false when there are none.
    bool piece(QByteArray &out, int depth) {
        if (depth != kNoDepth && depth_ <= depth) return false;
        if (pos_ == size_ && !refill()) {
            if (depth != kNoDepth) unreadable();
            return false;
        }
        const std::size_t from = pos_;
        scan({}, {}, depth);
        out.append(chunk_.constData() + from, static_cast<qsizetype>(pos_ - from));
        return true;
    }

    static constexpr int kNoDepth = -1;

private:
    enum class State { Text, Open, Bang, Comment, CData, Instruction, Tag };
    enum class Stop { Chunk, Tag, Closed };

    // Unpacks the next chunk; false at the part's end, which must leave the part whole.
    bool refill() {
        if (ended_) return false;
        const zip_int64_t n = zip_fread(file_, chunk_.data(), static_cast<zip_uint64_t>(kChunk));
        if (n < 0) unreadable();
        if (n == 0) {
            ended_ = true;
            if (state_ != State::Text || depth_ != 0 || !rootSeen_) unreadable();
            return false;
        }
        spent_.unpacked += static_cast<std::size_t>(n);
        if (spent_.unpacked > kMostUnpacked) tooLarge();
        const char *bytes = chunk_.constData();
        if (std::memchr(bytes, '\0', static_cast<std::size_t>(n))) unreadable();
        for (zip_int64_t i = 0; i < n && declaration_ != Declaration::Done; ++i) declaration(bytes[i]);
        pos_ = 0;
        size_ = static_cast<std::size_t>(n);
        return true;
    }

    // Scans the chunk from pos_ to its end, or to the end of a start tag named one of `starts`
    // or an end tag named `end`, or of the end tag that leaves `closeDepth` elements open.
    Stop scan(std::initializer_list<std::string_view> starts, std::string_view end, int closeDepth) {
        const char *const begin = chunk_.constData();
        const char *p = begin + pos_;
        const char *const last = begin + size_;
        const auto stopAt = [&](Stop s) {
            pos_ = static_cast<std::size_t>(p - begin);
            return s;
        };
        // Text, a tag's start, its name and the rest of it follow each other in this order, so
        // each round goes through them in that order, a whole tag at a time where the chunk
        // holds it; comments, CDATA sections and instructions are handled after them.
        while (p < last) {
            if (state_ == State::Text) {
                const char *to = p;
                for (const char *near = std::min(last, p + 16); to < near && *to != '<';) ++to;
                if (to == last) {
                    p = last;
                    return stopAt(Stop::Chunk);
                }
                if (*to != '<') {
                    const void *open = std::memchr(to, '<', static_cast<std::size_t>(last - to));
                    if (!open) {
                        p = last;
                        return stopAt(Stop::Chunk);
                    }
                    to = static_cast<const char *>(open);
                }
                p = to + 1;
                state_ = State::Open;
                markup_ = 1;
                if (p == last) return stopAt(Stop::Chunk);
            }
            if (state_ == State::Open) {
                // A comment or CDATA section, an instruction, or an element's start or end tag,
                // whose name follows (from this byte on, for a start tag).
                const char c = *p;
                if (c == '!' || c == '?' || c == '/') {
                    ++p;
                    markupBytes(1);
                }
                if (c == '!') {
                    state_ = State::Bang;
                    bang_ = 0;
                } else if (c == '?') {
                    state_ = State::Instruction;
                    last_ = '\0';
                } else {
                    state_ = State::Tag;
                    endTag_ = c == '/';
                    inName_ = true;
                    wanted_ = recording_ = false;
                    nameLength_ = 0;
                    quote_ = '\0';
                    attributes_ = 0;
                    last_ = c;
                }
            }
            if (state_ == State::Tag) {
                if (inName_) {
                    const char *to = p;
                    while (to < last && !kEndsName[static_cast<unsigned char>(*to)]) ++to;
                    const std::size_t n = static_cast<std::size_t>(to - p);
                    markupBytes(n);
                    if (nameLength_ < sizeof name_)
                        std::memcpy(name_ + nameLength_, p, std::min(n, sizeof name_ - nameLength_));
                    nameLength_ += n;
                    if (n != 0) last_ = to[-1];
                    p = to;
                    if (to == last) return stopAt(Stop::Chunk);
                    inName_ = false;
                    nameEnded(starts, end);
                }
                while (p < last && state_ == State::Tag) {
                    if (quote_ != '\0') {
                        // An attribute value, to its closing quote.
                        const void *close = std::memchr(p, quote_, static_cast<std::size_t>(last - p));
                        const char *to = close ? static_cast<const char *>(close) + 1 : last;
                        markupBytes(static_cast<std::size_t>(to - p));
                        if (recording_) tag_.append(p, static_cast<std::size_t>(to - p));
                        if (close) {
                            last_ = quote_;
                            quote_ = '\0';
                        }
                        p = to;
                        continue;
                    }
                    // On to the next byte that matters: a quote, an equals sign or the end.
                    const char *to = p;
                    while (to < last && !kMattersInTag[static_cast<unsigned char>(*to)]) ++to;
                    if (to != p) {
                        markupBytes(static_cast<std::size_t>(to - p));
                        if (recording_) tag_.append(p, static_cast<std::size_t>(to - p));
                        last_ = to[-1];
                        p = to;
                        if (to == last) break;
                    }
                    const char c = *p++;
                    markupBytes(1);
                    if (recording_) tag_ += c;
                    if (c == '"' || c == '\'') {
                        quote_ = last_ = c;
                    } else if (c == '=') {
                        if (++attributes_ > kMostAttributes) tooLarge();
                        last_ = c;
                    } else {
                        state_ = State::Text;
                        if (tagEnded()) return stopAt(Stop::Tag);
                        if (endTag_ && depth_ == closeDepth) return stopAt(Stop::Closed);
                    }
                }
                continue;
            }
            if (p < last) p = otherMarkup(p, last);
        }
        return stopAt(Stop::Chunk);
    }

    // Scans a comment, a CDATA section, an instruction or what starts one from p on, to its end
    // or to the end of the chunk; the byte after it.
    const char *otherMarkup(const char *p, const char *last) {
        static constexpr std::string_view comment = "--", cdata = "[CDATA[";
        while (p < last) {
            switch (state_) {
                case State::Bang: {
                    // "<!" starts a comment or a CDATA section; anything else is a declaration.
                    const char c = *p++;
                    markupBytes(1);
                    if (bang_ == 0) cdataBang_ = c == '[';
                    const std::string_view opening = cdataBang_ ? cdata : comment;
                    if (c != opening[bang_]) unreadable();  // a document type or other declaration
                    if (++bang_ == opening.size()) {
                        state_ = cdataBang_ ? State::CData : State::Comment;
                        last_ = before_ = '\0';
                    }
                    break;
                }
                case State::Comment:
                case State::CData: {
                    // On to the next '>', which ends it after "--" or "]]".
                    const bool isComment = state_ == State::Comment;
                    const void *found = std::memchr(p, '>', static_cast<std::size_t>(last - p));
                    const char *to = found ? static_cast<const char *>(found) : last;
                    const std::size_t n = static_cast<std::size_t>(to - p);
                    if (isComment) markupBytes(n);
                    if (n >= 2) {
                        before_ = to[-2];
                        last_ = to[-1];
                    } else if (n == 1) {
                        before_ = last_;
                        last_ = to[-1];
                    }
                    p = to;
                    if (!found) break;
                    ++p;
                    if (isComment) markupBytes(1);
                    const char closing = isComment ? '-' : ']';
                    if (last_ == closing && before_ == closing) {
                        state_ = State::Text;
                        return p;
                    }
                    before_ = last_;
                    last_ = '>';
                    break;
                }
                case State::Instruction: {
                    const char c = *p++;
                    markupBytes(1);
                    if (c == '>' && last_ == '?') {
                        state_ = State::Text;
                        return p;
                    }
                    last_ = c;
                    break;
                }
                default: return p;
            }
        }
        return p;
    }

    // Bytes that end a tag's name, and those that matter in the rest of a tag.
    static constexpr auto kEndsName = [] {
        std::array<bool, 256> a{};
        for (unsigned char c : {' ', '\t', '\r', '\n', '/', '>'}) a[c] = true;
        return a;
    }();
    static constexpr auto kMattersInTag = [] {
        std::array<bool, 256> a{};
        for (unsigned char c : {'"', '\'', '=', '>'}) a[c] = true;
        return a;
    }();

    // A tag's name has been read: whether it is looked for, and then kept.
    void nameEnded(std::initializer_list<std::string_view> starts, std::string_view end) {
        if (nameLength_ == 0) unreadable();
        if (nameLength_ > sizeof name_) return;  // a name this long is none that is looked for
        const std::string_view name = localName();
        const auto same = [&](std::string_view s) {
            if (s.size() != name.size()) return false;
            for (std::size_t i = 0; i < s.size(); ++i)
                if (s[i] != name[i]) return false;
            return true;
        };
        if (endTag_) {
            wanted_ = !end.empty() && same(end);
            return;
        }
        for (const std::string_view s : starts) wanted_ = wanted_ || same(s);
        if (wanted_) {
            // The start tag is kept for its attributes and for Qt's reader.
            recording_ = true;
            tag_.assign(1, '<');
            tag_.append(name_, nameLength_);
        }
    }

    // A tag has ended; true when it is one looked for.
    bool tagEnded() {
        if (endTag_) {
            if (depth_ == 0) unreadable();
            --depth_;
        } else {
            selfClosing_ = last_ == '/';
            if (depth_ == 0 && rootSeen_) unreadable();
            rootSeen_ = true;
            if (!selfClosing_ && ++depth_ > kDeepestNesting) tooLarge();
        }
        return wanted_;
    }

    std::string_view localName() const {
        const std::string_view qualified(name_, std::min(nameLength_, sizeof name_));
        const std::size_t colon = qualified.rfind(':');
        return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
    }

    void markupBytes(std::size_t n) {
        markup_ += n;
        if (markup_ > kLongestTag) tooLarge();
    }

    // An attribute value with XML's escapes decoded (no workbook part declares entities of its
    // own: a document type is refused).
    static std::string unescaped(std::string_view v) {
        std::string s;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] != '&') {
                s += v[i];
                continue;
            }
            const std::size_t semicolon = v.find(';', i);
            if (semicolon == std::string_view::npos) unreadable();
            const std::string_view entity = v.substr(i + 1, semicolon - i - 1);
            i = semicolon;
            if (entity == "lt") s += '<';
            else if (entity == "gt") s += '>';
            else if (entity == "amp") s += '&';
            else if (entity == "quot") s += '"';
            else if (entity == "apos") s += '\'';
            else if (entity.size() > 1 && entity[0] == '#') {
                const bool hex = entity[1] == 'x';
                const std::string digits(entity.substr(hex ? 2 : 1));
                char *stop = nullptr;
                const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
                const bool digitsOnly = std::all_of(digits.begin(), digits.end(), [hex](char d) {
                    const auto u = static_cast<unsigned char>(d);
                    return hex ? std::isxdigit(u) != 0 : std::isdigit(u) != 0;
                });
                const bool character = code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code < 0xE000);
                if (digits.empty() || !digitsOnly || *stop != '\0' || !character) unreadable();
                const char32_t ch = static_cast<char32_t>(code);
                s += QString::fromUcs4(&ch, 1).toStdString();
            } else {
                unreadable();
            }
        }
        return s;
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

    Spent &spent_;
    zip_file_t *file_ = nullptr;
    QByteArray chunk_;
    std::size_t pos_ = 0, size_ = 0;  // the chunk's bytes scanned, and all it holds
    bool ended_ = false;

    State state_ = State::Text;
    std::size_t markup_ = 0;  // bytes of the tag, comment or instruction so far
    int attributes_ = 0;
    char quote_ = '\0', last_ = '\0', before_ = '\0';
    std::size_t bang_ = 0;    // bytes after "<!" that open a comment or CDATA section so far
    bool cdataBang_ = false;  // whether they open a CDATA section
    char name_[64];  // the tag's name as written, prefix and all (its first 64 bytes)
    std::size_t nameLength_ = 0;
    bool endTag_ = false, inName_ = false, selfClosing_ = false;
    bool wanted_ = false, recording_ = false;  // whether the tag is looked for, and kept in tag_
    std::string tag_;
    int depth_ = 0;
    bool rootSeen_ = false;
    Declaration declaration_ = Declaration::Start;
    std::string start_;  // the part's first bytes, up to the end of its declaration
};

// Qt's XML reader over a part that a scan hands it, whole, or over one element that the scan
// has just found: the element's bytes go to it a chunk at a time as it asks for them, so that
// neither the element nor one of its texts is ever held whole. What all the reads of a workbook
// give the reader together is bounded (kMostParsed), and so is a single tag or text longer than
// a piece may be.
class XmlPiece {
public:
    enum class Of { WholePart, FoundElement };

    // With FoundElement, the element's start tag is read. The reader is the one the workbook
    // keeps for all its pieces (one at a time), started afresh: making a new one for each cell
    // costs more than reading the cell.
    XmlPiece(QXmlStreamReader &reader, PartScan &scan, Spent &spent, Of of)
        : x(reader), scan_(scan), spent_(spent) {
        x.clear();
        x.setNamespaceProcessing(false);
        if (of == Of::WholePart) return;
        closeDepth_ = scan.selfClosing() ? scan.depth() : scan.depth() - 1;
        give(QByteArray(scan.tag().data(), static_cast<qsizetype>(scan.tag().size())));
        while (next() != QXmlStreamReader::StartElement) {
        }
    }
    XmlPiece(const XmlPiece &) = delete;
    XmlPiece &operator=(const XmlPiece &) = delete;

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
    // The elements open, the one just started included.
    int depth() const { return depth_; }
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
    // Passes over what is left of a found element without reading it.
    void finish() {
        if (closeDepth_ != PartScan::kNoDepth) scan_.closeTo(closeDepth_);
    }

    QXmlStreamReader &x;

private:
    void feed() {
        QByteArray bytes;
        if (!scan_.piece(bytes, closeDepth_)) {
            ended_ = true;
            return;
        }
        give(bytes);
    }
    void give(const QByteArray &bytes) {
        spent_.parsed += static_cast<std::size_t>(bytes.size());
        pending_ += bytes.size();
        if (spent_.parsed > kMostParsed || pending_ > kLongestPiece) tooLarge();
        x.addData(bytes);
    }

    PartScan &scan_;
    Spent &spent_;
    int closeDepth_ = PartScan::kNoDepth;  // the elements open once the found element has ended
    qint64 pending_ = 0;                   // bytes given to the reader since it last gave a token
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
std::string runs(XmlPiece &part) {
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
std::string elementText(XmlPiece &part) {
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

    void findSheets() {
        std::vector<std::string> ids;
        {
            PartScan scan(zip_, "xl/workbook.xml", spent_);
            if (!scan.exists()) unreadable();
            XmlPiece book(reader_, scan, spent_, XmlPiece::Of::WholePart);
            for (auto t = book.next(); t != QXmlStreamReader::EndDocument; t = book.next())
                if (book.isStart("sheet")) {
                    ids.push_back(book.attribute("id").toString().toStdString());
                    if (ids.size() > kMostSheets) tooLarge();
                }
        }
        PartScan scan(zip_, "xl/_rels/workbook.xml.rels", spent_);
        if (scan.exists()) {
            XmlPiece rels(reader_, scan, spent_, XmlPiece::Of::WholePart);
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

    // Keeps the shared strings of the given indices. The table is read only as far as the last
    // of them, and the items before it that no cell asks for are passed over unread; an index
    // the table does not have makes the workbook unreadable.
    void readSharedStrings(const std::vector<std::size_t> &wanted) const {
        std::vector<std::size_t> missing;
        for (std::size_t i : wanted)
            if (!shared_.count(i)) missing.push_back(i);
        if (missing.empty()) return;
        std::sort(missing.begin(), missing.end());
        missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
        PartScan sst(zip_, "xl/sharedStrings.xml", spent_);
        if (!sst.exists()) unreadable();
        std::size_t index = 0, next = 0;
        while (next < missing.size()) {
            if (!sst.next({"si"})) unreadable();
            if (index == missing[next]) {
                XmlPiece item(reader_, sst, spent_, XmlPiece::Of::FoundElement);
                std::string s = runs(item);
                item.finish();
                keepText(s.size());
                shared_.emplace(index, std::move(s));
                ++next;
            } else if (!sst.selfClosing()) {
                sst.closeTo(sst.depth() - 1);
            }
            ++index;
        }
    }

    // Reads the cells of a worksheet's block. Rows follow each other downwards and the cells of
    // a row rightwards in every workbook, so the rows above the block are passed over whole, the
    // cells of its rows left of it one by one and those right of it with the rest of their row,
    // and the reading stops at the first row below it. Only the block's cells are parsed, and
    // only their texts looked up.
    void readSheet(const std::string &name, Cells &into) const {
        PartScan part(zip_, name, spent_);
        if (!part.exists()) unreadable();
        std::vector<std::size_t> sharedWanted;
        int row = 0, lastColumn = 0;
        while (part.next({"row", "c"}, "sheetData")) {
            if (part.isEnd()) break;  // the end of the sheet's data
            if (part.name() == "row") {
                const std::optional<std::string> r = part.attribute("r");
                char *end = nullptr;
                const long n = r ? std::strtol(r->c_str(), &end, 10) : 0;
                const bool ok = r && end != r->c_str() && *end == '\0' && n >= 0 && n <= 0x7fffffff;
                row = !r || r->empty() ? row + 1 : ok ? static_cast<int>(n) : 0;
                if (row > into.lastRow) break;
                lastColumn = 0;
                if (row < into.firstRow && !part.selfClosing()) part.closeTo(part.depth() - 1);
                continue;
            }
            int r = row, column = lastColumn + 1;
            const std::optional<std::string> ref = part.attribute("r");
            if (ref && !ref->empty() && !splitReference(QString::fromStdString(*ref), r, column)) unreadable();
            if (r < 1 || r > kLargestRow || column < 1 || column > kLargestColumn) unreadable();
            lastColumn = column;
            // The elements open around the cell; when it is the block's last column or beyond,
            // the rest of its row follows it.
            const int open = part.depth() - (part.selfClosing() ? 0 : 1);
            const int afterIt = column >= into.lastColumn ? open - 1 : open;
            if (column > into.lastColumn || r < into.firstRow || r > into.lastRow || column < into.firstColumn) {
                part.closeTo(afterIt);
                continue;
            }
            XmlPiece cell(reader_, part, spent_, XmlPiece::Of::FoundElement);
            std::string type;
            appendUtf8(type, cell.attribute("t"));
            std::string value;
            bool haveValue = false, inline_ = false;
            for (;;) {
                const auto u = cell.next();
                if (u == QXmlStreamReader::EndElement && cell.depth() == 0) break;
                if (u != QXmlStreamReader::StartElement) continue;
                if (cell.x.name() == QLatin1String("v")) {
                    value = elementText(cell);
                    haveValue = true;
                } else if (cell.x.name() == QLatin1String("is")) {
                    value = runs(cell);
                    haveValue = inline_ = true;
                } else {
                    cell.skipElement();
                }
            }
            cell.finish();
            part.closeTo(afterIt);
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
    mutable Spent spent_;  // by all the workbook's reads together
    mutable QXmlStreamReader reader_;  // for each piece read in turn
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
