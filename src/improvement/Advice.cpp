/*
 * Builds the recommendation sentence from a path number and two yes/no facts about the design. The
 * path number is used directly as the index into a constant table, where each row holds two
 * wordings; one of the flags chooses between them. Requests that can have no advice are answered
 * first with an empty text, and only then is the path's name fetched and joined to the chosen
 * wording. The table and the function depend on each other: the row order, the range test and the
 * path at which the deciding flag changes must be altered together. Nothing is remembered between
 * calls.
 */
#include "improvement/Advice.h"

namespace calyx {

namespace {

// Advice by path: with a suspended ceiling (or grilles for 45, 46) and without. Paths whose
// advice does not depend on them hold the same text twice.
struct PathAdvice {
    // The wording for a design that has the thing in question. On path 3 that is a suspended
    // ceiling, so the text says to improve its NRC. Each piece of advice starts with a blank and a
    // lower-case verb and closes with its own full stop, because it is appended directly after "it
    // is recommended that you" and nothing is added behind it.
    const char *with;
    // The wording for a design that lacks it; on path 3 it says to add a ceiling with a high NRC,
    // as there is none to improve. The two wordings differ for paths 3, 4, 7 to 10, 13, 14, 19,
    // 20, 25, 26, 35 and 36, which involve the ceiling, and for 45 and 46. In the other rows both
    // must be edited together, or the advice would begin to vary with a ceiling that has no
    // bearing on it.
    const char *without;
};

// A row's position is its path number; row 0 is a filler that lets path 1 sit at index 1 and path
// 46 at index 46, hence 47 rows. The numbers in the row comments are not checked by the compiler,
// so a row inserted or removed in the middle shifts the advice of all later paths. Too many rows
// do not compile, but with too few the last ones would hold null pointers. In rows 1 to 38 an odd
// path starts with the STC of the dividing panel or wall and an even path with the panel height.
const PathAdvice kAdvice[47] = {
    {"", ""},
    /* 1 */ {" improve the dividing panel/wall STC.", " improve the dividing panel/wall STC."},
    /* 2 */ {" increase the dividing panel height.", " increase the dividing panel height."},
    /* 3 */ {" improve the dividing panel/wall STC and improve the ceiling NRC for open offices.",
             " improve the dividing panel/wall STC and add a ceiling with a high NRC for open offices."},
    /* 4 */ {" increase the dividing panel height and improve the ceiling NRC for open offices.",
             " increase the dividing panel height and add a ceiling with a high NRC for open offices."},
    /* 5 */ {" improve the dividing panel/wall STC and improve the carpet NRC.",
             " improve the dividing panel/wall STC and improve the carpet NRC."},
    /* 6 */ {" increase the dividing panel height and improve the carpter NRC.",
             " increase the dividing panel height and improve the carpter NRC."},
    /* 7 */ {" improve the dividing panel/wall STC and improve the ceiling and carpet NRC for open offices.",
             " improve the dividing panel/wall STC and add a ceiling with a high NRC and improve the carpet NRC for open offices."},
    /* 8 */ {" increase the dividing panel height and improve the ceiling and carpet NRC for open offices.",
             " increase the dividing panel height and add a ceiling with a high NRC and improve the carpet NRC for open offices."},
    /* 9 */ {" improve the dividing panel/wall STC and improve the ceiling and carpet NRC for open offices.",
             " improve the dividing panel/wall STC and add a ceiling with a high NRC and improve the carpet NRC for open offices."},
    /* 10 */ {" increase the dividing panel height and improve the ceiling and carpet NRC for open offices.",
              " increase the dividing panel height and add a ceiling with a high NRC and improve the carpet NRC for open offices."},
    /* 11 */ {" improve the dividing panel/wall STC and improve the left wing panel/wall NRC or lower left wing panel height if no wall.",
              " improve the dividing panel/wall STC and improve the left wing panel/wall NRC or lower left wing panel height if no wall."},
    /* 12 */ {" increase the dividing panel height and improve the left wing panel/wall NRC or lower left wing panel height if no wall.",
              " increase the dividing panel height and improve the left wing panel/wall NRC or lower left wing panel height if no wall."},
    /* 13 */ {" improve the dividing panel/wall STC and improve the ceiling and left wing panel/wall NRC or lower left wing panel height if no wall.",
              " improve the dividing panel/wall STC and add a ceiling with a high NRC and improve left wing panel/wall NRC or lower left wing panel height if no wall."},
    /* 14 */ {" increase the dividing panel height and improve the ceiling and left wing panel/wall NRC or lower left wing panel height if no wall.",
              " increase the dividing panel height and add a ceiling with a high NRC and improve left wing panel/wall NRC or lower left wing panel height if no wall."},
    /* 15 */ {" improve the dividing panel/wall STC and improve the carpet and left wing panel/wall NRC or lower left wing panel height if no wall.",
              " improve the dividing panel/wall STC and improve the carpet and left wing panel/wall NRC or lower left wing panel height if no wall."},
    /* 16 */ {" increase the dividing panel height and improve the carpet and left wing panel/wall NRC or lower left wing panel height if no wall.",
              " increase the dividing panel height and improve the carpet and left wing panel/wall NRC or lower left wing panel height if no wall."},
    /* 17 */ {" improve the dividing panel/wall STC and improve the right wing panel/wall NRC or lower right wing panel height if no wall.",
              " improve the dividing panel/wall STC and improve the right wing panel/wall NRC or lower right wing panel height if no wall."},
    /* 18 */ {" increase the dividing panel height and improve the right wing panel/wall NRC or lower right wing panel height if no wall.",
              " increase the dividing panel height and improve the right wing panel/wall NRC or lower right wing panel height if no wall."},
    /* 19 */ {" improve the dividing panel/wall STC and improve the ceiling and right wing panel/wall NRC or lower right wing panel height if no wall.",
              " improve the dividing panel/wall STC and add a ceiling with a high NRC and improve right wing panel/wall NRC or lower right wing panel height if no wall."},
    /* 20 */ {" increase the dividing panel height and improve the ceiling and right wing panel/wall NRC or lower right wing panel height if no wall.",
              " increase the dividing panel height and add a ceiling with a high NRC and improve right wing panel/wall NRC or lower right wing panel height if no wall."},
    /* 21 */ {" improve the dividing panel/wall STC and improve the carpet and right wing panel/wall NRC or lower right wing panel height if no wall.",
              " improve the dividing panel/wall STC and improve the carpet and right wing panel/wall NRC or lower right wing panel height if no wall."},
    /* 22 */ {" increase the dividing panel height and improve the carpet and right wing panel/wall NRC or lower right wing panel height if no wall.",
              " increase the dividing panel height and improve the carpet and right wing panel/wall NRC or lower right wing panel height if no wall."},
    /* 23 */ {" improve the dividing panel/wall STC and improve the talker rear panel/wall NRC or lower the talker rear panel height if no wall.",
              " improve the dividing panel/wall STC and improve the talker rear panel/wall NRC or lower the talker rear panel height if no wall."},
    /* 24 */ {" increase the dividing panel height and improve the talker rear panel/wall NRC or lower the talker rear panel height if no wall.",
              " increase the dividing panel height and improve the talker rear panel/wall NRC or lower the talker rear panel height if no wall."},
    /* 25 */ {" improve the dividing panel/wall STC and improve the ceiling and talker rear panel/wall NRC or lower the talker rear panel height if no wall.",
              " improve the dividing panel/wall STC and add a ceiling with a high NRC and improve the talker rear panel/wall NRC or lower the talker rear panel height if no wall."},
    /* 26 */ {" increase the dividing panel height and improve the ceiling and talker rear panel/wall NRC or lower the talker panel height if no wall.",
              " increase the dividing panel height and add a ceiling with a high NRC and improve talker rear panel/wall NRC or lower the talker rear panel height if no wall."},
    /* 27 */ {" improve the dividing panel/wall STC and improve the carpet and talker rear panel/wall NRC or lower the talker rear panel height if no wall.",
              " improve the dividing panel/wall STC and improve the carpet and talker rear panel/wall NRC or lower the talker rear panel height if no wall."},
    /* 28 */ {" increase the dividing panel height and improve the carpet and talker rear wing panel/wall NRC or lower the talker rear panel height if no wall.",
              " increase the dividing panel height and improve the carpet and talker rear wing panel/wall NRC or lower the talker rear panel height if no wall."},
    /* 29 */ {" improve the dividing panel/wall STC and improve both the talker rear and the left wing panel/wall NRC or lower both panel heights if no wall.",
              " improve the dividing panel/wall STC and improve both the talker rear and the left wing panel/wall NRC or lower both panel heights if no wall."},
    /* 30 */ {" increase the dividing panel height and improve both the talker rear and the left wing panel/wall NRC or lower both panel heights if no wall.",
              " increase the dividing panel height and improve both the talker rear and the left wing panel/wall NRC or lower both panel heights if no wall."},
    /* 31 */ {" improve the dividing panel/wall STC and improve both the talker rear and the right wing panel/wall NRC or lower both panel heights if no wall.",
              " improve the dividing panel/wall STC and improve both the talker rear and the right wing panel/wall NRC or lower both panel heights if no wall."},
    /* 32 */ {" increase the dividing panel height and improve both the talker rear and the right wing panel/wall NRC or lower both panel heights if no wall.",
              " increase the dividing panel height and improve both the talker rear and the right wing panel/wall NRC or lower both panel heights if no wall."},
    /* 33 */ {" improve the dividing panel/wall STC and improve the listener rear panel/wall NRC or lower the listener rear panel height if no wall.",
              " improve the dividing panel/wall STC and improve the listener rear panel/wall NRC or lower the listener rear panel height if no wall."},
    /* 34 */ {" increase the dividing panel height and improve the listener rear panel/wall NRC or lower the listener rear panel height if no wall.",
              " increase the dividing panel height and improve the listener rear panel/wall NRC or lower the listener rear panel height if no wall."},
    /* 35 */ {" improve the dividing panel/wall STC and improve the ceiling and listener rear panel/wall NRC or lower the listener rear panel height if no wall.",
              " improve the dividing panel/wall STC and add a ceiling with a high NRC and improve the listener rear panel/wall NRC or lower the listener rear panel height if no wall."},
    /* 36 */ {" increase the dividing panel height and improve the ceiling and listener rear panel/wall NRC or lower the listener panel height if no wall.",
              " increase the dividing panel height and add a ceiling with a high NRC and improve listener rear panel/wall NRC or lower the listener rear panel height if no wall."},
    /* 37 */ {" improve the dividing panel/wall STC and improve the carpet and listener rear panel/wall NRC or lower the listener rear panel height if no wall.",
              " improve the dividing panel/wall STC and improve the carpet and listener rear panel/wall NRC or lower the listener rear panel height if no wall."},
    /* 38 */ {" increase the dividing panel height and improve the carpet and listener rear wing panel/wall NRC or lower the listener rear panel height if no wall.",
              " increase the dividing panel height and improve the carpet and listener rear wing panel/wall NRC or lower the listener rear panel height if no wall."},
    /* 39 */ {" close the left side dividing panel gap or improve the left wing panel/wall NRC or lower the left wing panel height if no wall.",
              " close the left side dividing panel gap or improve the left wing panel/wall NRC or lower the left wing panel height if no wall."},
    /* 40 */ {" close the left side dividing panel gap or increase dividing panel width.",
              " close the left side dividing panel gap or increase dividing panel width."},
    /* 41 */ {" close the right side dividing panel gap or improve the left wing panel/wall NRC or lower the left wing panel height if no wall.",
              " close the right side dividing panel gap or improve the left wing panel/wall NRC or lower the left wing panel height if no wall."},
    /* 42 */ {" close the right side dividing panel gap or increase dividing panel width.",
              " close the right side dividing panel gap or increase dividing panel width."},
    /* 43 */ {" close the doors or add wall panels to the opposite wall of the hallway.",
              " close the doors or add wall panels to the opposite wall of the hallway."},
    /* 44 */ {" close the doors.", " close the doors."},
    /* 45 */ {" improve the ceiling CAC and increase the separation of the return air grilles or put sound attenuators over them.",
              " improve the ceiling CAC or raise the wall height to the structural ceiling."},
    /* 46 */ {" increase the separation of the return air grilles or put sound attenuators over them.",
              ""},
};

}  // namespace

// Only one of the two flags counts for a given path: grilles is ignored for 1 to 44 and
// suspendedCeiling for 45 and 46. For path 4 with suspendedCeiling false, the second wording of
// row 4 is taken, and the sentence ends with "increase the dividing panel height and add a ceiling
// with a high NRC for open offices." For path 45 with grilles true, the first wording is taken
// whatever the ceiling flag says.
std::string AdviseCriticalPath(const Constants &constants, int path, bool suspendedCeiling,
                               bool grilles) {
    // This test must come before the table is read and before the name is looked up. Path 47 or a
    // negative number would index outside the table, and path 0 would pick the filler row, which
    // belongs to no path. A caller may therefore pass a path number that has not been set to a
    // real path and gets an empty text back.
    if (path < 1 || path > 46) return {};
    // Paths 45 and 46 depend on the grilles, every other path on the suspended ceiling.
    const bool with = path >= 45 ? grilles : suspendedCeiling;
    // The advice for path 46 deals with nothing but the return air grilles, so without them the
    // whole sentence is dropped, the path's name included. Path 45 without grilles is not stopped
    // here: its second wording still has something to offer, namely a better ceiling CAC or a wall
    // raised to the structural ceiling.
    if (path == 46 && !grilles) return {};
    // By now path lies within 1 to 46, so the index needs no further check. The row is taken by
    // reference, and its texts are string literals that live as long as the program; they are
    // copied only when the sentence is joined.
    const PathAdvice &a = kAdvice[path];
    // The parentheses around the choice are needed because + binds more tightly than ?:, so
    // without them the joined text would be taken as the condition. The fixed text ends without a
    // blank after "you", since the chosen wording brings its own; path 44 thus reads "it is
    // recommended that you close the doors." The result itself begins with a blank.
    return " The design critical path is " + constants.PathName(path) +
           ".  If you need to make the sound attenuation better, it is recommended that you " +
           (with ? a.with : a.without);
}

}  // namespace calyx
