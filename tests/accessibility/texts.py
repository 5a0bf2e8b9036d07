"""The program's texts, as its design gives them, and the names that it gives
its pictures for assistive technology, for the checks of what screen readers
find, on Linux and on Windows."""

WINDOW_TITLE = "ORBEL"
NEW_SERIES = "Nouvelle série"
CHECK = "Valider"
NEXT = "Suite"
CHOICES = ["adjacents", "alternes internes", "correspondants", "opposés par le sommet"]
QUESTION = "Les deux angles marqués en rouge sont"
WELCOME = ("En cliquant sur Nouvelle série, tu lanceras une série de 10 questions "
           "à l'issue de laquelle tu obtiendras un score sur 10.")
RIGHT = "Bonne réponse"

# The pictures, which show no text.
BUBBLE = "Le hibou dans sa bulle"
FIGURE = "Figure : deux droites coupées par une sécante"
MARK = "Angle marqué en rouge"


def expected_answer(kind):
    return f'La réponse attendue était "{kind}"'


def score_text(score):
    return f"Ton score est de {score} sur 10."
