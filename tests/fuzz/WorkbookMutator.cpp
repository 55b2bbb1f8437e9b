// Mutations for the workbook fuzz target that keep an input a workbook. Random changes to a
// zip archive almost never survive its checksums, so one part of the archive is unpacked,
// changed as XML text and packed again, the other parts being copied as they are. Beside
// libFuzzer's own byte mutations, a part can have one of its elements or one of its texts
// repeated many times, which is how a small archive comes to hold a huge worksheet or a huge
// text.
//
// The archive is read and written here rather than through libzip: a mutation then inflates
// and deflates only the part it changes, with one deflate state kept for the whole run.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace {

// A part grows at most to four times what the fuzz build's reader unpacks of one (it refuses
// a larger one from the archive's directory, at no cost): far enough for a text that a reader
// copied into each of a hundred cells showing it to go beyond the heap budget.
constexpr std::size_t kLargestPart = 128u << 10;

// The buffers of a mutation, kept from one to the next: a large block taken from the heap
// and given back for every input costs more than the mutation itself.
std::string unpacked, grown, packedPart, packedArchive, directory;

// One entry of the archive: its name and its bytes as stored (compressed or not).
struct Entry {
    std::string name;
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint32_t size = 0;  // unpacked
    std::string_view stored;
};

std::uint16_t get16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t get32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(get16(b, at)) | static_cast<std::uint32_t>(get16(b, at + 2)) << 16;
}
void put16(std::string &out, std::uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string &out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// The entries of an archive through its central directory; false when it is not one this
// mutator can take apart (then libFuzzer's byte mutations change it as it is).
bool entriesOf(std::string_view zip, std::vector<Entry> &entries) {
    if (zip.size() < 22) return false;
    std::size_t end = std::string_view::npos;
    for (std::size_t i = zip.size() - 22 + 1; i-- > 0 && zip.size() - i <= 22 + 0xffff;)
        if (get32(zip, i) == 0x06054b50) {
            end = i;
            break;
        }
    if (end == std::string_view::npos) return false;
    const std::size_t count = get16(zip, end + 10);
    std::size_t at = get32(zip, end + 16);
    for (std::size_t n = 0; n < count; ++n) {
        if (at + 46 > zip.size() || get32(zip, at) != 0x02014b50) return false;
        Entry e;
        e.method = get16(zip, at + 10);
        e.crc = get32(zip, at + 16);
        const std::size_t packed = get32(zip, at + 20);
        e.size = get32(zip, at + 24);
        const std::size_t nameLength = get16(zip, at + 28);
        const std::size_t skip = nameLength + get16(zip, at + 30) + get16(zip, at + 32);
        const std::size_t local = get32(zip, at + 42);
        if ((e.method != 0 && e.method != 8) || at + 46 + skip > zip.size()) return false;
        e.name = std::string(zip.substr(at + 46, nameLength));
        if (local + 30 > zip.size() || get32(zip, local) != 0x04034b50) return false;
        const std::size_t data = local + 30 + get16(zip, local + 26) + get16(zip, local + 28);
        if (data > zip.size() || packed > zip.size() - data) return false;
        e.stored = zip.substr(data, packed);
        entries.push_back(std::move(e));
        at += 46 + skip;
    }
    return !entries.empty();
}

// The unpacked bytes of an entry; false when they do not unpack to its size and checksum.
bool unpack(const Entry &e, std::string &body) {
    if (e.size > kLargestPart) return false;
    if (e.method == 0) {
        body.assign(e.stored);
    } else {
        static z_stream z = [] {
            z_stream s{};
            inflateInit2(&s, -MAX_WBITS);
            return s;
        }();
        inflateReset(&z);
        body.resize(e.size);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(e.stored.data()));
        z.avail_in = static_cast<uInt>(e.stored.size());
        z.next_out = reinterpret_cast<Bytef *>(body.data());
        z.avail_out = static_cast<uInt>(body.size());
        const int r = inflate(&z, Z_FINISH);
        if (r != Z_STREAM_END || z.avail_out != 0) return false;
    }
    return body.size() == e.size &&
           crc32(0, reinterpret_cast<const Bytef *>(body.data()), static_cast<uInt>(body.size())) == e.crc;
}

// Makes `e` hold `body`: stored when small (the reader then sets up no inflation for it),
// deflated otherwise, fast and with one state for the whole run.
void repack(Entry &e, const std::string &body) {
    static z_stream z = [] {
        z_stream s{};
        deflateInit2(&s, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        return s;
    }();
    e.size = static_cast<std::uint32_t>(body.size());
    e.crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef *>(body.data()), static_cast<uInt>(body.size())));
    e.method = 0;
    e.stored = body;
    if (body.size() <= 4096) return;
    deflateReset(&z);
    packedPart.resize(deflateBound(&z, static_cast<uLong>(body.size())));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = reinterpret_cast<Bytef *>(packedPart.data());
    z.avail_out = static_cast<uInt>(packedPart.size());
    if (deflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out < body.size()) {
        e.method = 8;
        e.stored = std::string_view(packedPart).substr(0, z.total_out);
    }
}

// The archive of the entries.
const std::string &archive(const std::vector<Entry> &entries) {
    std::string &out = packedArchive;
    out.clear();
    directory.clear();
    for (const Entry &e : entries) {
        const auto offset = static_cast<std::uint32_t>(out.size());
        for (std::string *to : {&out, &directory}) {
            const bool central = to == &directory;
            put32(*to, central ? 0x02014b50 : 0x04034b50);
            if (central) put16(*to, 20);  // made by
            put16(*to, 20);               // needed to extract
            put16(*to, 0);                // flags
            put16(*to, e.method);
            put16(*to, 0);       // time
            put16(*to, 0x21);    // date: 1 January 1980
            put32(*to, e.crc);
            put32(*to, static_cast<std::uint32_t>(e.stored.size()));
            put32(*to, e.size);
            put16(*to, static_cast<std::uint32_t>(e.name.size()));
            put16(*to, 0);  // extra field
            if (central) {
                put16(*to, 0);  // comment
                put16(*to, 0);  // disk
                put16(*to, 0);  // internal attributes
                put32(*to, 0);  // external attributes
                put32(*to, offset);
            }
            *to += e.name;
        }
        out += e.stored;
    }
    const auto start = static_cast<std::uint32_t>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, start);
    put16(out, 0);
    return out;
}

// The end (one past its '>') of the element whose start tag begins at `from`; npos if none.
std::size_t elementEnd(const std::string &xml, std::size_t from) {
    int depth = 0;
    for (std::size_t i = from; i < xml.size(); ++i) {
        if (xml[i] != '<') continue;
        const std::size_t close = xml.find('>', i);
        if (close == std::string::npos) return std::string::npos;
        if (i + 1 < xml.size() && (xml[i + 1] == '?' || xml[i + 1] == '!')) {
            i = close;
            continue;
        }
        if (xml[i + 1] == '/') --depth;
        else if (xml[close - 1] != '/') ++depth;
        i = close;
        if (depth == 0) return close + 1;
    }
    return std::string::npos;
}

// Repeats one element (`elements`) or the text between two tags in place, 2 to 131072 times
// (as far as a part may grow). The place is drawn evenly from all the part has.
bool repeatSomething(bool elements, std::mt19937 &random) {
    std::size_t b = std::string::npos, e = 0, seen = 0, lastClose = std::string::npos;
    for (std::size_t i = unpacked.find_first_of("<>"); i != std::string::npos; i = unpacked.find_first_of("<>", i + 1)) {
        if (unpacked[i] == '>') {
            lastClose = i;
            continue;
        }
        if (elements) {
            if (i + 1 >= unpacked.size() || !std::isalpha(static_cast<unsigned char>(unpacked[i + 1]))) continue;
            if (random() % ++seen == 0) b = i;
        } else if (lastClose != std::string::npos && lastClose + 1 < i) {
            if (random() % ++seen == 0) b = lastClose + 1, e = i;
        }
    }
    if (b == std::string::npos) return false;
    if (elements) e = elementEnd(unpacked, b);
    if (e == std::string::npos) return false;
    const std::size_t piece = e - b;
    std::size_t times = std::size_t{1} << (1 + random() % 17);
    times = std::min(times, (kLargestPart - std::min(kLargestPart, unpacked.size())) / piece);
    if (times == 0) return false;
    grown.assign(unpacked, 0, e);
    for (std::size_t k = 0; k < times; ++k) grown.append(unpacked, b, piece);
    grown.append(unpacked, e);
    unpacked.swap(grown);
    return true;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 random(seed);
    std::vector<Entry> entries;
    if (!entriesOf(std::string_view(reinterpret_cast<const char *>(data), size), entries))
        return LLVMFuzzerMutate(data, size, maxSize);
    // The package's own index and relationships are no workbook part: no reader opens them.
    std::vector<std::size_t> read;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name != "[Content_Types].xml" && entries[i].name != "_rels/.rels") read.push_back(i);
    Entry &part = read.empty() ? entries[random() % entries.size()] : entries[read[random() % read.size()]];
    if (!unpack(part, unpacked)) return LLVMFuzzerMutate(data, size, maxSize);
    const unsigned how = random() % 4;
    bool changed = false;
    if (how == 1 || how == 2) changed = repeatSomething(how == 1, random);
    if (!changed) {
        const std::size_t before = unpacked.size();
        const std::size_t room = std::min(kLargestPart, before * 2 + 256);
        unpacked.resize(std::max(before, room));
        unpacked.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t *>(unpacked.data()), before, unpacked.size()));
    }
    repack(part, unpacked);
    const std::string &packed = archive(entries);
    if (packed.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, packed.data(), packed.size());
    return packed.size();
}
