// Mutations for the workbook fuzz target that keep an input a workbook. Random changes to a
// zip archive almost never survive its checksums, so the parts are unpacked, one part is
// changed as XML text, and the archive is packed again. Beside libFuzzer's own byte
// mutations, a part can have one of its elements or one of its texts repeated many times,
// which is how a small archive comes to hold a huge worksheet or a huge text.

#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace {

constexpr std::size_t kLargestPart = 256u << 10;  // as the fuzz build's reader bounds a part

using Parts = std::vector<std::pair<std::string, std::string>>;

bool unpack(const uint8_t *data, std::size_t size, Parts &parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(data, size, 0, &error);
    zip_error_fini(&error);
    if (!source) return false;
    zip_t *zip = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (!zip) {
        zip_source_free(source);
        return false;
    }
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; ok && i < n && i < 64; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_NAME) || st.size > kLargestPart) {
            ok = false;
            break;
        }
        zip_file_t *f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            ok = false;
            break;
        }
        std::string body(static_cast<std::size_t>(st.size), '\0');
        ok = zip_fread(f, body.data(), st.size) == static_cast<zip_int64_t>(st.size);
        zip_fclose(f);
        parts.emplace_back(st.name, std::move(body));
    }
    zip_discard(zip);
    return ok && !parts.empty();
}

// The archive of the parts, the large ones deflated; empty when it could not be made.
std::string pack(const Parts &parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!out) return {};
    zip_source_keep(out);
    zip_t *zip = zip_open_from_source(out, ZIP_TRUNCATE, nullptr);
    if (!zip) {
        zip_source_free(out);
        return {};
    }
    for (const auto &[name, body] : parts) {
        zip_source_t *s = zip_source_buffer(zip, body.data(), body.size(), 0);
        const zip_int64_t index = s ? zip_file_add(zip, name.c_str(), s, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (s) zip_source_free(s);
            zip_discard(zip);
            zip_source_free(out);
            return {};
        }
        // Only a large part is worth deflating (each deflation sets up a large state).
        if (body.size() > 4096) zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
        else zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        zip_source_free(out);
        return {};
    }
    std::string bytes;
    zip_stat_t st;
    if (zip_source_stat(out, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(out) == 0) {
        bytes.resize(static_cast<std::size_t>(st.size));
        if (zip_source_read(out, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) bytes.clear();
        zip_source_close(out);
    }
    zip_source_free(out);
    return bytes;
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
// (as far as a part may grow).
bool repeatSomething(std::string &xml, bool elements, std::mt19937 &random) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t i = xml.find('<'); i != std::string::npos && spans.size() < 4096; i = xml.find('<', i + 1)) {
        if (elements) {
            if (i + 1 >= xml.size() || !std::isalpha(static_cast<unsigned char>(xml[i + 1]))) continue;
            const std::size_t end = elementEnd(xml, i);
            if (end != std::string::npos) spans.emplace_back(i, end);
        } else if (i > 0) {
            const std::size_t open = xml.rfind('>', i - 1);
            if (open != std::string::npos && open + 1 < i) spans.emplace_back(open + 1, i);
        }
    }
    if (spans.empty()) return false;
    const auto [b, e] = spans[random() % spans.size()];
    const std::string piece = xml.substr(b, e - b);
    std::size_t times = std::size_t{1} << (1 + random() % 17);
    times = std::min(times, (kLargestPart - std::min(kLargestPart, xml.size())) / piece.size());
    if (times == 0) return false;
    std::string repeated;
    repeated.reserve(piece.size() * times);
    for (std::size_t k = 0; k < times; ++k) repeated += piece;
    xml.insert(b, repeated);
    return true;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 random(seed);
    Parts parts;
    if (!unpack(data, size, parts)) return LLVMFuzzerMutate(data, size, maxSize);
    std::string &xml = parts[random() % parts.size()].second;
    const unsigned how = random() % 4;
    bool changed = false;
    if (how == 1 || how == 2) changed = repeatSomething(xml, how == 1, random);
    if (!changed) {
        const std::size_t room = std::min(kLargestPart, xml.size() * 2 + 256);
        std::string buffer = xml;
        buffer.resize(room);
        const std::size_t n =
            LLVMFuzzerMutate(reinterpret_cast<uint8_t *>(buffer.data()), xml.size(), room);
        buffer.resize(n);
        xml = std::move(buffer);
    }
    const std::string packed = pack(parts);
    if (packed.empty() || packed.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, packed.data(), packed.size());
    return packed.size();
}
