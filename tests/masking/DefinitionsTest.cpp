// The definitions panel, the voice help and the tips of the two masking windows.

#include <gtest/gtest.h>

#include <string>

#include "MaskingFixture.h"
#include "masking/Definitions.h"
#include "masking/TuneMModel.h"
#include "masking/TuneModel.h"

namespace calyx::test::masking {
namespace {

using namespace calyx::masking;

// Checks the definition lookup against a full table: numbers 1 to 12 on the model side and 1 to 8
// on the measured side must give exactly the listed caption and text, and numbers just outside
// those ranges must give nothing. The last two arguments, 46 and 40, are the dBA limits that get
// worked into the A-weighted text.
TEST(RatingDefinitions, EveryCaptionHasItsTextWithTheLimitsAfterABlank) {
    // The text is a std::string rather than a literal because the A-weighted rows are joined from
    // pieces around the two limits.
    struct Case { TuneSide side; int index; const char *caption; std::string text; };
    // The two sides number their ratings separately: Effective Speech Weighted Loss is 11 for the
    // model and 3 for the measured side. A shared caption does not imply a shared text either,
    // since the Room Criterion and Noise Criterion Balanced rows differ between the sides in what
    // they say about masked offices. The comparison is by exact text, doubled blanks included, so
    // rewording a definition means changing its row here too.
    const Case cases[] = {
        {TuneSide::Model, 1, "Initial Privacy Index", std::string("The initial value of a metric that rates the speech privacy for an individual with the chosen design and background sound levels. It is calculated in accordance with ANSI and ASTM standards.  In open offices the value shown is typically less than 60 because the background level is also low.")},
        {TuneSide::Model, 2, "Final Privacy Index", std::string("The final value of a metric that rates the speech privacy for an individual with the chosen design and sound masking. It is calculated in accordance with ANSI and ASTM standards.  For speech confidentiality (Confidential Privacy), it should be 95 or above. This is very difficult to achieve in open offices.  For freedom from distracting sounds (Normal Privacy), it should be 80 or above. This can be achieved in open offices with good design and sound masking.")},
        {TuneSide::Model, 3, "Estimated Privacy Index", std::string("A simplified metric for estimating the Privacy Index. It can be used effectively for open offices, but not for closed offices.  It is similar to the SPP  rating, but is based on Articulation Index.")},
        {TuneSide::Model, 4, "Speech Privacy Potential", std::string("A simplified metric used by the General Services Administration,for setting a level of masking to achieve speech privacy in an open office.  Values less than 60 imply satisfactory levels.  It is the sum of the NC40 rating and the NIC Prime rating.")},
        {TuneSide::Model, 5, "A-Weighted Sound Level", std::string("A metric that rates the sound level. It is frequency weighted in a way similar to the human ear.  Levels less than" + std::string(" 46") + " dBA are acceptable in open offices and levels less than " + std::string(" 40") + " dBA are acceptable in closed offices.")},
        {TuneSide::Model, 6, "Noise Criterion Forty", std::string("NC40 is a metric that rates the acceptability of masking sound. It was initiated by the General Services Administration, but is not commonly used.  GSA recommends NC40=40 for open offices.")},
        {TuneSide::Model, 7, "Noise Rating", std::string("NR is a metric that rates the acceptability of room sound.  It is in common use internationally.")},
        {TuneSide::Model, 8, "Room Criterion", std::string("A metric that rates the acceptability of room sound. It is standardized in ANSI S12.2-1995.  Values between 35N and 40N  are recommended for unmasked open offices.  This is recommendation for background sound so applies to offices with masking..  R means the sound is perceived as having rumble. This is considered undesirable.  N means the sound is perceived as neutral or normal. This is considered desirable.  H means the sound is perceived as having hiss. This is consdered undesirable.")},
        {TuneSide::Model, 9, "Noise Criterion Balanced", std::string("A metric that rates the acceptability of room sound. It is standardized in ANSI S12.2-1995.  Values between 35N and 40N  are recommended for unmasked open offices.  This is recommendation for background sound so applies to offices with masking..  R means the sound is perceived as having rumble. This is considered undesirable.  N means the sound is perceived as neutral or normal. This is con sidered desirable.  H means the sound is perceived as having hiss. This is considered undesirable.")},
        {TuneSide::Model, 10, "Speech Weighted Loss", std::string("A metric that rates the sound loss from talker to listener. It is frequency weighted in same way as people understand speech.  It is an indication of how much speech is actually attenuated. For open offices, values greater than 20 are desired.")},
        {TuneSide::Model, 11, "Effective Speech Weighted Loss", std::string("A metric that adds the effect of sound masking and is to be compared with the Speech Intelligibility Weighted Loss.  The difference indicates how much more sound loss would be required of the building if masking were not used.  It is frequency weighted in same way as people understand speech.")},
        {TuneSide::Model, 12, "Noise Isolation Class Prime", std::string("A metric similar to Noise Isolation Class that has been adapted by the General Services Adminstration to narrow the range  of frequencies to the middle of the speech intelligibility range. ")},
        {TuneSide::Measured, 1, "Initial Privacy Index", std::string("The initial value of a metric that rates the speech privacy for an individual with the chosen design and background sound levels. It is calculated in accordance with ANSI and ASTM standards.  In open offices the value shown is typically less than 60 because the background level is also low.")},
        {TuneSide::Measured, 2, "Final Privacy Index", std::string("The final value of a metric that rates the speech privacy for an individual with the chosen design and sound masking. It is calculated in accordance with ANSI and ASTM standards.  For speech confidentiality (Confidential Privacy), it should be 95 or above. This is very difficult to achieve in open offices.  For freedom from distracting sounds (Normal Privacy), it should be 80 or above. This can be achieved in open offices with good design and sound masking.")},
        {TuneSide::Measured, 3, "Effective Speech Weighted Loss", std::string("A metric that adds the effect of sound masking to that caused by the building structure.  If is frequency weighted in the same way as people understand speech.")},
        {TuneSide::Measured, 4, "A-Weighted Sound Level", std::string("A metric that rates the sound level. It is frequency weighted in a way similar to the human ear.  Levels less than" + std::string(" 46") + " dBA are acceptable in open offices and levels less than " + std::string(" 40") + " dBA are acceptable in closed offices.")},
        {TuneSide::Measured, 5, "Noise Criterion Forty", std::string("NC40 is a metric that rates the acceptability of masking sound. It was initiated by the General Services Administration, but is not commonly used.  GSA recommends NC40=40 for open offices.")},
        {TuneSide::Measured, 6, "Noise Rating", std::string("NR is a metric that rates the acceptability of room sound.  It is in common use internationally.")},
        {TuneSide::Measured, 7, "Room Criterion", std::string("A metric that rates the acceptability of room sound. It is standardized in ANSI S12.2-1995.  Values between 35N and 40N  are recommended for unmasked open offices.  There is no recommendation for masked offices so this reting applies only for background levels.  R means the sound is perceived as having rumble. This is considered undesirable.  N means the sound is perceived as neutral or normal. This is considered desirable.  H means the sound is perceived as having hiss. This is consdered undesirable.")},
        {TuneSide::Measured, 8, "Noise Criterion Balanced", std::string("A metric that rates the acceptability of room sound. It is standardized in ANSI S12.2-1995.  Values between 35N and 40N  are recommended for unmasked open offices.  There is no recommendation for masked offices so this reting applies only for background levels.  R means the sound is perceived as having rumble. This is considered undesirable.  N means the sound is perceived as neutral or normal. This is con sidered desirable.  H means the sound is perceived as having hiss. This is considered undesirable.")},
    };
    for (const auto &c : cases) {
        const auto def = RatingDefinition(c.side, c.index, 46, 40);
        // ASSERT rather than EXPECT, because the next lines dereference the optional. A missing
        // definition ends the whole test here, so later rows go unchecked. The printed number
        // alone does not tell the side, as 1 to 8 occur on both.
        ASSERT_TRUE(def.has_value()) << c.index;
        EXPECT_EQ(def->caption, c.caption);
        EXPECT_EQ(def->text, c.text) << c.caption;
    }
    // The lookup has to return an empty optional for numbers below and above the range, not the
    // nearest definition. Number 0 matters most: it does have a caption in the model window, so it
    // is a rating that can be asked for without having a definition.
    for (int none : {0, 13, 14, -1}) EXPECT_FALSE(RatingDefinition(TuneSide::Model, none, 46, 40)) << none;
    for (int none : {0, 9}) EXPECT_FALSE(RatingDefinition(TuneSide::Measured, none, 46, 40)) << none;
    // The open-office level stands after one blank, the closed-office one after two.
    const auto level = RatingDefinition(TuneSide::Model, 5, 46, 40);
    // Dereferencing without a check is fine here, since the loop above has already asserted a
    // value for this same side, number and limits. The limit brings its own leading blank: "Levels
    // less than" joined with " 46" gives one blank, while "levels less than " joined with " 40"
    // gives two.
    EXPECT_NE(level->text.find("Levels less than 46 dBA"), std::string::npos);
    EXPECT_NE(level->text.find("levels less than  40 dBA"), std::string::npos);
}

// Follows one panel through a sequence of calls, so the order matters: several checks depend on
// the caption or text left by the call before. The height rule is tested first on its own, then
// through the model window, and last the measured window is compared with it.
TEST(RatingDefinitions, PanelGrowsWithTheTextAndKeepsItsCaptionForCaptionsWithout) {
    // The three lengths fit a height of 780 plus 280 for each full 50 characters. 480 characters
    // hold nine full fifties, so 780 + 9 * 280 = 3300; 49 hold none and stay at 780; 50 hold one
    // and give 1060. The pair 49 and 50 pins the step to the exact character.
    EXPECT_EQ(DefinitionPanelHeight(std::string(480, 'x')), 3300);
    EXPECT_EQ(DefinitionPanelHeight(std::string(49, 'x')), 780);
    EXPECT_EQ(DefinitionPanelHeight(std::string(50, 'x')), 1060);

    MaskingProgram fx;
    TuneModel m(fx.p);
    m.activate();
    // Before any definition: an empty caption.
    m.showDefinition(0);
    // Asking for a number without a definition still opens the panel; it is not ignored.
    EXPECT_TRUE(m.FramInfo.Visible);
    EXPECT_EQ(m.FramInfo.Caption, "");
    EXPECT_EQ(m.LabInfo, "");
    // An empty text takes the smallest height, the same 780 as for 49 characters.
    EXPECT_EQ(m.FramInfo.Place.Height, 780);
    m.showDefinition(8);
    // The text is read back from the window, so the height checks below follow whatever wording
    // the definition has and need no fixed number.
    const std::string text = m.LabInfo;
    EXPECT_EQ(m.FramInfo.Caption, "Room Criterion");
    // The width is compared with itself, so this pins only the position, 50 and 100, and the
    // height.
    EXPECT_EQ(m.FramInfo.Place, (Box{50, 100, m.FramInfo.Place.Width, DefinitionPanelHeight(text)}));
    // The text label is 350 lower than the panel around it, and has to be resized along with it
    // whenever the text changes.
    EXPECT_EQ(m.LabInfoHeight, DefinitionPanelHeight(text) - 350);
    // A caption without a definition keeps the panel's caption and empties its text.
    m.showDefinition(13);
    // 13 is one past the last model definition. The caption from number 8 survives because only a
    // found definition replaces it.
    EXPECT_EQ(m.FramInfo.Caption, "Room Criterion");
    EXPECT_EQ(m.LabInfo, "");
    // The height is worked out again from the emptied text, so the panel shrinks back instead of
    // keeping the size it had for Room Criterion.
    EXPECT_EQ(m.FramInfo.Place.Height, 780);
    m.showDefinition(2);
    // The kept caption lasts only until the next number that has a definition.
    EXPECT_EQ(m.FramInfo.Caption, "Final Privacy Index");
    m.closeDefinition();
    EXPECT_FALSE(m.FramInfo.Visible);

    // Voice help shares the panel with the definitions: it fills the same caption and text and
    // follows the same height rule, here straight after the panel was closed.
    m.voiceHelp();
    EXPECT_EQ(m.FramInfo.Caption, "Vocal Effort");
    EXPECT_NE(m.LabInfo.find("ASTM E1130-02"), std::string::npos);
    EXPECT_EQ(m.FramInfo.Place.Height, DefinitionPanelHeight(m.LabInfo));

    // A second program gives the measured window its own state, so nothing set through the model
    // window can reach these checks.
    MaskingProgram mfx;
    TuneMModel mm(mfx.p);
    // The Yes is queued before activate so that a message raised from then on finds its answer.
    // The model window above is activated without one.
    mfx.ui.messages.answers = {MsgAnswer::Yes};
    mm.activate();
    mm.showDefinition(3);
    // Number 3 is Estimated Privacy Index on the model side, so this caption also shows that the
    // window looks up its own side.
    EXPECT_EQ(mm.FramInfo.Caption, "Effective Speech Weighted Loss");
    // The model window puts its panel at 50 and 100; in this window it stands at 0 and 0 after a
    // definition is shown.
    EXPECT_EQ(mm.FramInfo.Place.Left, 0);
    EXPECT_EQ(mm.FramInfo.Place.Top, 0);
    mm.voiceHelp();  // the measured window has none
    // The definition shown before makes this check meaningful: had voice help done anything to the
    // caption, it would now read differently.
    EXPECT_EQ(mm.FramInfo.Caption, "Effective Speech Weighted Loss");
}

// Each tip must take over the note line completely, and the captions of the ratings are checked
// beside it.
TEST(RatingDefinitions, TipsReplaceTheNoteLine) {
    MaskingProgram fx;
    TuneModel m(fx.p);
    m.activate();
    m.tuneCommand();
    // Tuning has to leave a note first; with an empty line the loop could not tell replacing from
    // filling in.
    ASSERT_FALSE(m.LabNote.empty());
    // The tips are held as pointers to members of the base MaskingModel, and can be called on a
    // TuneModel because it derives from that class.
    struct Tip { void (MaskingModel::*focus)(); const char *text; };
    const Tip tips[] = {
        {&MaskingModel::tipTune, "Choose the method for setting the masking level."},
        {&MaskingModel::tipSex, "Choose the sex of the talker. Women's voices are different than mens."},
        {&MaskingModel::tipVocal, "Choose the talkers voice effort. Normal is recommended."},
        {&MaskingModel::tipBack, "Choose the method for setting the background level."},
    };
    for (const auto &t : tips) {
        (m.*t.focus)();
        // Comparing the whole line means a tip added after the previous one would fail from the
        // first round on.
        EXPECT_EQ(m.LabNote, t.text);
    }
    // These captions are separate from the ones the definitions carry: measured number 4 is "dBA"
    // here but "A-Weighted Sound Level" as a panel caption. Changing one leaves the other as it
    // is, and model number 0 has a caption only here.
    EXPECT_EQ(RatingCaption(TuneSide::Model, 0), "Speech Intelligibilty Index");
    EXPECT_EQ(RatingCaption(TuneSide::Model, 12), "Noise Isolaton Class Prime");
    EXPECT_EQ(RatingCaption(TuneSide::Measured, 4), "dBA");
}

}  // namespace
}  // namespace calyx::test::masking
