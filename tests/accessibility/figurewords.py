"""A question's figure in words, as the program says it to a pupil who cannot
see it, and the pair of angles that a pupil finds from those words alone.
Shared by the checks of what Orca says and of what Windows' screen readers
read."""

import re

SIDE = r"au-dessus de|en dessous de|à gauche de|à droite de"
LINE = r"du haut|du bas|de gauche|de droite"
FIGURE = (
    r"Deux droites, une (?P<layout>en haut et une en bas|à gauche et une à droite), "
    r"sont coupées par une sécante, (?P<secant>à droite|à gauche|en haut|en bas) de la figure\. "
    rf"Le premier angle rouge est au croisement de la sécante et de la droite (?P<line1>{LINE}), "
    rf"(?P<cut1>{SIDE}) cette droite et (?P<secant1>{SIDE}) la sécante\. "
    rf"Le second angle rouge est (?:au croisement de la sécante et de la droite (?P<line2>{LINE})"
    r"|(?P<same>au même croisement)), "
    rf"(?P<cut2>{SIDE}) cette droite et (?P<secant2>{SIDE}) la sécante\.")


class NotAPair(Exception):
    """Words that are not a figure followed by the question, or describe no
    pair that the exercise asks about."""


def question_pattern(question):
    """The figure in words, then the question line as given, and nothing more."""
    return re.compile(FIGURE + " " + re.escape(question) + "$")


def kind_of_pair(pattern, said):
    """The name of the pair of angles that the words said (matching pattern,
    from question_pattern) describe, found as a pupil finds it: from which
    side of which line each angle lies."""
    m = pattern.match(said)
    if not m:
        raise NotAPair(f"not a figure in words followed by the question: {said!r}")
    flat = m["layout"] == "en haut et une en bas"   # the secant cuts a top and a bottom line
    cut_lines = ("du haut", "du bas") if flat else ("de gauche", "de droite")
    cut_sides = ("au-dessus de", "en dessous de") if flat else ("à gauche de", "à droite de")
    secant_sides = ("à gauche de", "à droite de") if flat else ("au-dessus de", "en dessous de")
    secant_places = ("à gauche", "à droite") if flat else ("en haut", "en bas")
    # Between the two cut lines: below the top one, above the bottom one,
    # right of the left one, left of the right one.
    inside = {"du haut": "en dessous de", "du bas": "au-dessus de",
              "de gauche": "à droite de", "de droite": "à gauche de"}

    line1, line2 = m["line1"], m["line1"] if m["same"] else m["line2"]
    problems = []
    if m["secant"] not in secant_places:
        problems.append(f"a secant {m['secant']} of the figure cannot cut those lines")
    if line1 not in cut_lines or line2 not in cut_lines:
        problems.append("an angle at a line that the secant does not cut")
    if not m["same"] and line1 == line2:
        problems.append("one crossing named twice instead of 'au même croisement'")
    for cut, secant in ((m["cut1"], m["secant1"]), (m["cut2"], m["secant2"])):
        if cut not in cut_sides or secant not in secant_sides:
            problems.append(f"sides that do not fit the lines: {cut} / {secant}")
    if problems:
        raise NotAPair("; ".join(problems) + f": {said!r}")

    same_cut_side = m["cut1"] == m["cut2"]
    same_secant_side = m["secant1"] == m["secant2"]
    if m["same"]:
        if not same_cut_side and not same_secant_side:
            return "opposés par le sommet"
        if same_cut_side != same_secant_side:
            return "adjacents"
        raise NotAPair(f"the same angle twice: {said!r}")
    if same_cut_side and same_secant_side:
        return "correspondants"
    if not same_secant_side and m["cut1"] == inside[line1] and m["cut2"] == inside[line2]:
        return "alternes internes"
    raise NotAPair(f"a pair that the exercise never asks about: {said!r}")
