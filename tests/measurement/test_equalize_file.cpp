// The equalization file: its layout byte for byte, a round trip without loss, and damaged
// files that are refused whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/DataFile.h"
#include "core/Fault.h"
#include "measurement/EqualizeFile.h"
#include "support/TempFolder.h"

namespace calyx {
namespace {

// Checks the equalization file first as text and then on disk. One sample setting serves the
// tests: it is compared with literal text, read back, damaged one line at a time, and saved. The
// text is nineteen lines: the level adjustment, corners, slopes and names, then bands 22 to 39
// with measured level, desired level and correction.
EqualizerSetting sampleSetting() {
    EqualizerSetting s;
    s.LevelAdjust = 0.5f;
    s.LowPassCorner = 6200;
    s.LowPassSlope = -12;
    s.HighPassCorner = 100;
    s.HighPassSlope = -12;
    // The inner quotes are deliberate: the file encloses names in double quotes, so these are
    // written as single quotes and stay single when read back.
    s.Client = "ACME \"BEST\" OFFICES";
    s.Project = "Second floor";
    s.SpectrumName = "Pink -3";
    for (int b = 22; b <= 39; ++b) {
        // Halves and quarters are exact in binary, so the literal text and the equality checks
        // need no tolerance. Band 39 gets 45 + 8.5 = 53.5 and a correction of 1 - 4.25 = -3.25.
        s.MeasuredSpectrum(b) = 45.0f + 0.5f * static_cast<float>(b - 22);
        s.DesiredSpectrum(b) = 46.0f;
        s.Correction(b) = 1.0f - 0.25f * static_cast<float>(b - 22);
    }
    return s;
}

TEST(EqualizationFile, WritesTheLayoutByteForByte) {
    // Fractions are written without a leading zero, as .5 and -.25, and lines end in CR LF.
    std::string expected = ".5,6200,-12,100,-12,\"ACME 'BEST' OFFICES\",\"Second floor\",\"Pink -3\"\r\n";
    const char *measured[] = {"45", "45.5", "46", "46.5", "47", "47.5", "48", "48.5", "49",
                              "49.5", "50", "50.5", "51", "51.5", "52", "52.5", "53", "53.5"};
    const char *corrections[] = {"1", ".75", ".5", ".25", "0", "-.25", "-.5", "-.75", "-1",
                                 "-1.25", "-1.5", "-1.75", "-2", "-2.25", "-2.5", "-2.75", "-3", "-3.25"};
    for (int i = 0; i < 18; ++i) expected += std::string(measured[i]) + ",46," + corrections[i] + "\r\n";
    EXPECT_EQ(equalizationFileText(sampleSetting()), expected);
}

TEST(EqualizationFile, ReadsBackWithoutLossAndAcceptsTheOtherNumberForms) {
    EqualizerSetting s = sampleSetting();
    // More digits than the text form keeps: this is written with seven and comes back as
    // -3.141593. The third below behaves alike.
    s.LevelAdjust = -3.1415927f;
    s.Correction(30) = 1.0f / 3.0f;
    const EqualizerSetting back = readEqualizationFile(equalizationFileText(s));
    // Within the seven digits of the text form, and the same text when written again.
    EXPECT_EQ(equalizationFileText(back), equalizationFileText(s));
    EXPECT_NEAR(back.LevelAdjust, -3.141593, 1e-6);
    EXPECT_NEAR(back.Correction(30), 0.3333333, 1e-7);
    EXPECT_EQ(back.Client, "ACME 'BEST' OFFICES") << "the one change the file makes";
    EXPECT_EQ(back.Project, s.Project);
    EXPECT_EQ(back.SpectrumName, s.SpectrumName);
    EXPECT_EQ(back.LowPassCorner, 6200);
    EXPECT_EQ(back.HighPassSlope, -12);
    EXPECT_EQ(back.MeasuredSpectrum, s.MeasuredSpectrum);
    EXPECT_EQ(back.DesiredSpectrum, s.DesiredSpectrum);
    EXPECT_FLOAT_EQ(back.Correction(27), -.25f);

    // A leading zero, LF line ends and no end to the last line read as well.
    std::string text = "0.5,5000,-12,100,-12,\"C\",\"P\",\"S\"\n";
    // 010 must read as ten, not as octal eight. Band 39 gets no line end.
    for (int b = 22; b <= 39; ++b) text += "0.5,-0.25,010" + std::string(b < 39 ? "\n" : "");
    const EqualizerSetting other = readEqualizationFile(text);
    EXPECT_FLOAT_EQ(other.LevelAdjust, 0.5f);
    EXPECT_FLOAT_EQ(other.DesiredSpectrum(39), -0.25f);
    EXPECT_FLOAT_EQ(other.Correction(22), 10.0f);
}

TEST(EqualizationFile, DamagedFilesAreRefusedWhole) {
    const std::string good = equalizationFileText(sampleSetting());
    auto replaceLine = [&](int line, const std::string &with) {
        std::istringstream in(good);
        std::string out, l;
        for (int n = 1; std::getline(in, l); ++n) out += (n == line ? with : l.substr(0, l.size() - 1)) + "\r\n";
        return out;
    };
    // Too few fields give InputPastEnd even when more lines follow, and a field too many gives
    // TypeMismatch. 70000 exceeds the 16-bit maximum of 32767, and 1E+300 the single-precision
    // maximum of about 3.4E+38.
    struct Case {
        const char *name;
        std::string text;
        FaultCode code;
    } cases[] = {
        {"empty", "", FaultCode::InputPastEnd},
        {"18 lines", good.substr(0, good.rfind("53.5")), FaultCode::InputPastEnd},
        {"a band line short of a field", replaceLine(5, "46.5,46"), FaultCode::InputPastEnd},
        {"a band line with a field over", replaceLine(5, "46.5,46,.25,7"), FaultCode::TypeMismatch},
        {"a word for a level", replaceLine(7, "47.5,high,0"), FaultCode::TypeMismatch},
        {"a corner no 16 bits hold", replaceLine(1, ".5,70000,-12,100,-12,\"A\",\"B\",\"C\""), FaultCode::Overflow},
        {"a level beyond single precision", replaceLine(3, "1E+300,46,.5"), FaultCode::Overflow},
        {"the setting line cut short", replaceLine(1, ".5,6200,-12"), FaultCode::InputPastEnd},
    };
    for (const Case &c : cases) {
        try {
            (void)readEqualizationFile(c.text);
            // Reached when a damaged text was read without a fault.
            ADD_FAILURE() << c.name << ": read";
        } catch (const Fault &f) {
            EXPECT_EQ(f.code(), c.code) << c.name;
        }
    }
}

TEST(EqualizationFile, SavingOverAFileThatCannotBeReplacedKeepsIt) {
    test::TempFolder folder;
    const std::string path = folder.file("ROOM.EQ");
    SaveEQFile(path, sampleSetting());
    EXPECT_EQ(OpenEQFile(path).LowPassCorner, 6200);
    // Kept to show that the failed save beside it leaves this file's bytes unchanged.
    const std::string before = readWholeFile(path);
    // A folder in the file's place cannot be written: the save fails and nothing is lost.
    const std::string blocked = folder.file("BLOCKED.EQ");
    std::filesystem::create_directories(blocked);
    EXPECT_THROW(SaveEQFile(blocked, sampleSetting()), Fault);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(readWholeFile(path), before);
    // A missing file raises a Fault instead of giving an empty setting.
    EXPECT_THROW((void)OpenEQFile(folder.file("MISSING.EQ")), Fault);
}

}  // namespace
}  // namespace calyx
