#include "measurement/Workbook.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/DataFile.h"
#include "core/Fault.h"

namespace calyx {

namespace {

// Entries larger than this are not read: no instrument export comes near it, and a small
// archive that unpacks into gigabytes stops here.
constexpr zip_uint64_t kLargestEntry = 64u * 1024u * 1024u;
constexpr int kLargestRow = 1048576;
constexpr int kLargestColumn = 16384;

[[noreturn]] void unreadable() {
    throw Fault(FaultCode::DeviceIO, "The file is not a workbook that can be read");
}

std::string trimmedText(const std::string &s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Splits a cell reference "EQ12" into its column and row; false when it is none.
bool splitReference(const QStringView ref, int &row, int &column) {
    int i = 0;
    std::string letters;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) letters += char(ref[i].toUpper().unicode()), ++i;
    if (letters.empty() || letters.size() > 3 || i == ref.size()) return false;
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

using CellMap = std::map<std::pair<int, int>, WorkbookCell>;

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

double cellNumber(const WorkbookCell &cell) {
    switch (cell.kind) {
        case WorkbookCell::Kind::Empty: return 0.0;
        case WorkbookCell::Kind::Number:
        case WorkbookCell::Kind::Boolean: return cell.number;
        case WorkbookCell::Kind::Error: raise(FaultCode::TypeMismatch);
        case WorkbookCell::Kind::Text: {
            const std::string t = trimmedText(cell.text);
            if (t.empty()) raise(FaultCode::TypeMismatch);
            for (char c : t)
                if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
                    raise(FaultCode::TypeMismatch);
            char *end = nullptr;
            errno = 0;
            const double v = std::strtod(t.c_str(), &end);
            if (end == t.c_str() || *end != '\0') raise(FaultCode::TypeMismatch);
            if (errno == ERANGE || !std::isfinite(v)) raise(FaultCode::Overflow);
            return v;
        }
    }
    return 0.0;
}

struct Workbook::Impl {
    virtual ~Impl() = default;
    virtual int sheetCount() const = 0;
    virtual WorkbookCell cell(int sheet, int row, int column) const = 0;
};

namespace {

// ---- .xlsx ----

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
            readSharedStrings();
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

    WorkbookCell cell(int sheet, int row, int column) const override {
        if (sheet < 1 || sheet > sheetCount()) raise(FaultCode::SubscriptRange);
        auto &cells = loaded_[sheet];
        if (!cells) cells = std::make_unique<CellMap>(readSheet(sheets_[static_cast<std::size_t>(sheet - 1)]));
        const auto it = cells->find({row, column});
        return it == cells->end() ? WorkbookCell{} : it->second;
    }

private:
    // The bytes of an entry, or nullopt when the archive has none of that name.
    std::optional<QByteArray> entry(const std::string &name) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, name.c_str(), 0, &st) != 0) return std::nullopt;
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > kLargestEntry)
            throw Fault(FaultCode::DeviceIO, "The workbook is too large to be read");
        zip_file_t *f = zip_fopen(zip_, name.c_str(), 0);
        if (!f) unreadable();
        QByteArray out;
        out.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t n = zip_fread(f, out.data(), st.size);
        zip_fclose(f);
        if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) unreadable();
        return out;
    }

    static std::string attribute(const QXmlStreamReader &x, const char *name) {
        for (const auto &a : x.attributes())
            if (a.name() == QLatin1String(name)) return a.value().toString().toStdString();
        return {};
    }

    void findSheets() {
        const auto book = entry("xl/workbook.xml");
        if (!book) unreadable();
        std::vector<std::string> ids;
        QXmlStreamReader x(*book);
        while (!x.atEnd()) {
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet"))
                ids.push_back(attribute(x, "id"));
        }
        if (x.hasError()) unreadable();
        std::map<std::string, std::string> targets;  // worksheet relationships only
        if (const auto rels = entry("xl/_rels/workbook.xml.rels")) {
            QXmlStreamReader r(*rels);
            while (!r.atEnd()) {
                if (r.readNext() != QXmlStreamReader::StartElement ||
                    r.name() != QLatin1String("Relationship"))
                    continue;
                const std::string type = attribute(r, "Type");
                if (type.size() < 10 || type.compare(type.size() - 10, 10, "/worksheet") != 0) continue;
                std::string target = attribute(r, "Target");
                target = target.rfind('/', 0) == 0 ? target.substr(1) : "xl/" + target;
                targets[attribute(r, "Id")] = target;
            }
            if (r.hasError()) unreadable();
            for (const auto &id : ids)
                if (const auto it = targets.find(id); it != targets.end()) sheets_.push_back(it->second);
        } else {
            for (std::size_t i = 1; i <= ids.size(); ++i)
                sheets_.push_back("xl/worksheets/sheet" + std::to_string(i) + ".xml");
        }
        loaded_.resize(sheets_.size() + 1);
    }

    // The text of an <si> or <is> element: its runs, without phonetic guides.
    static std::string runs(QXmlStreamReader &x, QLatin1String end) {
        std::string s;
        int phonetic = 0;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::EndElement && x.name() == end) break;
            if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("rPh")) ++phonetic;
            if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("rPh")) --phonetic;
            if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("t") && phonetic == 0)
                s += x.readElementText().toStdString();
        }
        return s;
    }

    void readSharedStrings() {
        const auto sst = entry("xl/sharedStrings.xml");
        if (!sst) return;
        QXmlStreamReader x(*sst);
        while (!x.atEnd()) {
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
                shared_.push_back(runs(x, QLatin1String("si")));
        }
        if (x.hasError()) unreadable();
    }

    CellMap readSheet(const std::string &name) const {
        const auto xml = entry(name);
        if (!xml) unreadable();
        CellMap cells;
        QXmlStreamReader x(*xml);
        int row = 0, lastColumn = 0;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t != QXmlStreamReader::StartElement) continue;
            if (x.name() == QLatin1String("row")) {
                const std::string r = attribute(x, "r");
                row = r.empty() ? row + 1 : std::atoi(r.c_str());
                lastColumn = 0;
                continue;
            }
            if (x.name() != QLatin1String("c")) continue;
            int r = row, column = lastColumn + 1;
            const std::string ref = attribute(x, "r");
            if (!ref.empty() && !splitReference(QString::fromStdString(ref), r, column)) unreadable();
            if (r < 1 || r > kLargestRow || column < 1 || column > kLargestColumn) unreadable();
            lastColumn = column;
            const std::string type = attribute(x, "t");
            std::string value;
            bool haveValue = false, inline_ = false;
            while (!x.atEnd()) {
                const auto u = x.readNext();
                if (u == QXmlStreamReader::EndElement && x.name() == QLatin1String("c")) break;
                if (u != QXmlStreamReader::StartElement) continue;
                if (x.name() == QLatin1String("v")) {
                    value = x.readElementText().toStdString();
                    haveValue = true;
                } else if (x.name() == QLatin1String("is")) {
                    value = runs(x, QLatin1String("is"));
                    haveValue = inline_ = true;
                }
            }
            WorkbookCell c;
            if (!haveValue) {
                if (type == "inlineStr") c.kind = WorkbookCell::Kind::Text;
                else continue;  // a formatted cell without a value is empty
            } else if (type == "s") {
                char *end = nullptr;
                const long i = std::strtol(value.c_str(), &end, 10);
                if (end == value.c_str() || i < 0 || i >= static_cast<long>(shared_.size())) unreadable();
                c.kind = WorkbookCell::Kind::Text;
                c.text = shared_[static_cast<std::size_t>(i)];
            } else if (type == "str" || type == "inlineStr" || type == "d" || inline_) {
                c.kind = WorkbookCell::Kind::Text;
                c.text = value;
            } else if (type == "b") {
                c.kind = WorkbookCell::Kind::Boolean;
                c.number = trimmedText(value) == "1" ? -1.0 : 0.0;
            } else if (type == "e") {
                c.kind = WorkbookCell::Kind::Error;
                c.text = value;
            } else {
                char *end = nullptr;
                const double v = std::strtod(value.c_str(), &end);
                if (end == value.c_str() || !std::isfinite(v)) unreadable();
                c.kind = WorkbookCell::Kind::Number;
                c.number = v;
            }
            cells[{r, column}] = c;
        }
        if (x.hasError()) unreadable();
        return cells;
    }

    std::string bytes_;
    zip_t *zip_ = nullptr;
    std::vector<std::string> sheets_;
    std::vector<std::string> shared_;
    mutable std::vector<std::unique_ptr<CellMap>> loaded_;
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
    WorkbookCell cell(int sheet, int row, int column) const override {
        if (sheet < 1 || sheet > sheets_) raise(FaultCode::SubscriptRange);
        if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(sheet - 1)) != FREEXL_OK)
            unreadable();
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) unreadable();
        if (row < 1 || column < 1 || static_cast<unsigned>(row) > rows ||
            static_cast<unsigned>(column) > columns)
            return {};
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle_, static_cast<unsigned>(row - 1),
                                  static_cast<unsigned short>(column - 1), &v) != FREEXL_OK)
            unreadable();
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

WorkbookCell Workbook::cell(int sheet, int row, int column) const {
    return impl_->cell(sheet, row, column);
}

}  // namespace calyx
