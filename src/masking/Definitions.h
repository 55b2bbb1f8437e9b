#pragma once
// The masking windows explain themselves: a definition for each rating caption, the voice
// help of the model window, and the one-line tips of the option groups.

#include <optional>
#include <string>

#include "masking/TuneLoop.h"

namespace calyx::masking {

struct Definition {
    std::string caption;
    std::string text;
};

// The definition behind rating caption Index of a window (the model window's captions 0..13,
// the measured window's 1..8); none for a caption without one. OpenAcceptable and
// ClosedAcceptable are the masking limits named in the A-weighted level's definition.
std::optional<Definition> RatingDefinition(TuneSide side, int Index, int OpenAcceptable,
                                           int ClosedAcceptable);

// The model window's help on the voice choices.
Definition VoiceHelp();

// Height of the definitions panel for a text, in twips: 780 and 280 for every full 50
// characters; the label inside it is 350 less high.
double DefinitionPanelHeight(const std::string &text);

// Tips written into the note line when an option group gets the focus.
inline constexpr const char *kSexTip = "Choose the sex of the talker. Women's voices are different than mens.";
inline constexpr const char *kVocalTip = "Choose the talkers voice effort. Normal is recommended.";
inline constexpr const char *kBackTip = "Choose the method for setting the background level.";
inline constexpr const char *kTuneTip = "Choose the method for setting the masking level.";

// The rating captions of each window, by index ("" for an index the window does not have).
std::string RatingCaption(TuneSide side, int Index);

}  // namespace calyx::masking
