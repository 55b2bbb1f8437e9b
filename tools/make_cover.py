#!/usr/bin/env python3
"""Writes the default cover document COVER.DOC (a Rich Text document that word processors open)
into data/: the general pages that go with every printed design report, an introduction and the
rating definitions. The report opens it after printing so that these pages can be printed from
the word processor; designers save their own versions as Coverxx.doc. Run by hand after editing
the text below: python3 tools/make_cover.py"""

import os

INTRODUCTION = ("INTRODUCTION", [
    "This report presents the acoustical design of the offices described in Appendix B for speech "
    "privacy: the degree to which a conversation at one workstation or in one office can be "
    "understood by a listener at a neighbouring one.",
    "Speech privacy depends on three things: how much of the talker's voice reaches the listener "
    "(the attenuation of the sound paths between them: over and around the panels, through walls "
    "and doors, by reflection from the ceiling, the floor, the walls and the light fixtures), how "
    "loud the talker speaks, and how much steady background sound surrounds the listener. The "
    "design brings all three into balance: absorptive ceilings, panels and floors to reduce "
    "the speech that arrives, and a background masking sound, electronically generated and "
    "evenly distributed, to cover what remains.",
    "The design was modelled sound path by sound path in one-third octave bands from 160 Hz to "
    "8000 Hz. The technical pages of Appendix B give the office that was analysed, the masking "
    "spectrum the office needs, the privacy reached with and without masking, the sound path that "
    "controls the privacy, and the recommendations that follow from it. Appendix A defines the "
    "ratings used throughout.",
    "Masking sound must be adjusted on site to the spectrum of Appendix B after installation, and "
    "the privacy reached should be confirmed by measurement once the office is furnished.",
])

DEFINITIONS = ("RATING DEFINITIONS", [
    "Articulation Index (AI): a number from 0 to 1 that tells how much of the speech reaching a "
    "listener can be understood, from the speech-to-noise ratio in each frequency band weighted by "
    "the importance of that band for speech. An AI of 0 means nothing is understood, 1 that "
    "everything is.",
    "Privacy Index (PI): 100 times (1 - AI), rounded to a whole number. The higher the Privacy "
    "Index, the better the privacy. Confidential privacy is a Privacy Index of 95 or more: speech "
    "may be heard but not understood. Normal privacy is a Privacy Index of 80 to 95: speech is not "
    "distracting and an effort is needed to understand it. Below 80 privacy is transitional or "
    "poor.",
    "Universal Privacy chart: the percentage of sentences a listener understands at each Privacy "
    "Index, with the bars of the design conditions of the report.",
    "Articulation Class (AC): the speech-weighted sound attenuation between the talker and the "
    "listener, a single number rating of how well the office construction reduces speech.",
    "Effective Articulation Class: the articulation class that the attenuation and the masking "
    "sound together are worth.",
    "Noise Isolation Class Prime (NIC'): a single number rating of the sound attenuation between two "
    "locations, derived from the attenuation spectrum with the standard contour.",
    "Sound Transmission Class (STC): a single number rating of the sound insulation of a wall, "
    "panel or door, measured in the laboratory.",
    "Ceiling Attenuation Class (CAC): a single number rating of the sound attenuation between two "
    "rooms through a suspended ceiling and the plenum above it.",
    "Noise Reduction Coefficient (NRC): the average sound absorption coefficient of a material at "
    "250, 500, 1000 and 2000 Hz; 0 reflects all sound, 1 absorbs all of it.",
    "dBA: the overall level of a sound in decibels, weighted by frequency as the ear hears it.",
    "Masking sound: a steady, unobtrusive background sound shaped in frequency so that it covers "
    "speech best at the lowest level.",
    "Radius of distraction: the distance from a talker within which the Privacy Index is below the "
    "level that defines distraction; beyond it, conversations no longer distract.",
    "Critical path: the sound path that carries the most speech from the talker to the listener "
    "and so limits the privacy of the design.",
])


def rtf_escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) > 127:
            out.append("\\u%d?" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


def page(heading, paragraphs):
    parts = ["\\pard\\qc\\sb480\\sa360\\f0\\fs32\\b " + rtf_escape(heading) + "\\b0\\par"]
    for p in paragraphs:
        parts.append("\\pard\\qj\\sa200\\f0\\fs24 " + rtf_escape(p) + "\\par")
    return parts


def build():
    parts = [
        "{\\rtf1\\ansi\\ansicpg1252\\deff0",
        "{\\fonttbl{\\f0\\froman Times New Roman;}}",
        "{\\info{\\title Speech Privacy Analysis - General Pages}}",
        "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440",
    ]
    parts += page(*INTRODUCTION)
    parts.append("\\page")
    parts += page(*DEFINITIONS)
    parts.append("}")
    return "\r\n".join(parts) + "\r\n"


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "data", "COVER.DOC")
    with open(target, "w", encoding="ascii", newline="") as f:
        f.write(build())
    print("wrote", os.path.normpath(target))
