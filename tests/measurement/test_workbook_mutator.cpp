// The workbook fuzz targets' mutator: whatever it does to a part, what it hands back must be an
// archive whose every part reads back whole (sizes, offsets and checksums right), with the
// parts it did not touch unchanged, no larger than libFuzzer allows; an input that is no
// archive goes to libFuzzer's own byte mutations. A broken archive would not fail a fuzz run,
// only make it test nothing but the archive reader.

#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/Fault.h"
#include "measurement/Workbook.h"
#include "support/TempFolder.h"

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed);

namespace {
int byteMutations = 0;
}  // namespace

// libFuzzer's byte mutation, here one that is easy to recognise: the first byte becomes '#'.
extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t) {
    ++byteMutations;
    if (size > 0) data[0] = '#';
    return size;
}

namespace calyx {
namespace {

using Parts = std::map<std::string, std::string>;

// The unpacked parts of an archive; fails the test when one cannot be read whole.
Parts partsOf(const std::string &bytes) {
    Parts parts;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t *zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        if (source) zip_source_free(source);
        ADD_FAILURE() << "not an archive";
        return parts;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
        std::string body(static_cast<std::size_t>(st.size), '\0');
        zip_file_t *f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        EXPECT_NE(f, nullptr) << st.name;
        if (!f) continue;
        EXPECT_EQ(zip_fread(f, body.data(), st.size), static_cast<zip_int64_t>(st.size)) << st.name;
        char more;
        EXPECT_EQ(zip_fread(f, &more, 1), 0) << st.name << " reads to its end and its checksum";
        zip_fclose(f);
        parts[st.name] = body;
    }
    zip_discard(zip);
    return parts;
}

std::string seed(const char *name) {
    return readWholeFile(test::sourceFolder() + "/tests/fuzz/seeds/workbook/" + name);
}

std::string mutated(const std::string &input, unsigned int seed, std::size_t maxSize) {
    std::string buffer = input;
    buffer.resize(std::max(maxSize, input.size()));
    const std::size_t n = LLVMFuzzerCustomMutator(reinterpret_cast<uint8_t *>(buffer.data()), input.size(),
                                                  maxSize, seed);
    EXPECT_LE(n, maxSize);
    buffer.resize(n);
    return buffer;
}

TEST(WorkbookMutator, ChangesOnePartAndKeepsTheArchiveWhole) {
    for (const char *name : {"handmade.xlsx", "logging2250.xlsx"}) {
        SCOPED_TRACE(name);
        const std::string input = seed(name);
        const Parts before = partsOf(input);
        int grown = 0, changedByBytes = 0;
        for (unsigned int s = 1; s <= 120; ++s) {
            SCOPED_TRACE(s);
            const std::string output = mutated(input, s, 1 << 20);
            const Parts after = partsOf(output);
            ASSERT_EQ(after.size(), before.size());
            int changed = 0;
            for (const auto &[part, body] : before) {
                ASSERT_TRUE(after.count(part)) << part;
                const std::string &now = after.at(part);
                if (now == body) continue;
                ++changed;
                if (now.size() > body.size()) ++grown;
                else if (now[0] == '#') ++changedByBytes;
            }
            EXPECT_LE(changed, 1) << "one part at a time";
            if (changed == 0) continue;
            // What the reader makes of it is the fuzz target's affair; it must at least be
            // able to open it or refuse it.
            try {
                (void)Workbook::fromXlsx(output).sheetCount();
            } catch (const Fault &) {
            }
        }
        EXPECT_GT(grown, 10) << "an element or a text repeated";
        EXPECT_GT(changedByBytes, 10) << "libFuzzer's byte mutations of one part";
    }
}

TEST(WorkbookMutator, StaysWithinTheSizeLibFuzzerAllows) {
    const std::string input = seed("handmade.xlsx");
    for (unsigned int s = 1; s <= 200; ++s) {
        const std::string output = mutated(input, s, input.size() + 64);
        ASSERT_LE(output.size(), input.size() + 64) << s;
    }
}

TEST(WorkbookMutator, GivesWhatIsNoArchiveToTheByteMutations) {
    const struct {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"a text", std::string("not a workbook at all, just some text to change")},
        {"an archive cut short", seed("handmade.xlsx").substr(0, 900)},
        {"an archive's end record alone", std::string("PK\x05\x06", 4) + std::string(18, '\x7f')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        byteMutations = 0;
        const std::string output = mutated(c.bytes, 7, c.bytes.size() + 16);
        EXPECT_EQ(byteMutations, 1);
        EXPECT_EQ(output.size(), c.bytes.size());
        EXPECT_EQ(output[0], '#');
    }
}

}  // namespace
}  // namespace calyx
