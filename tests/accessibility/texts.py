"""The program's texts, as its design gives them, for the checks here."""

WINDOW_TITLE = "ORBEL"
NEW_SERIES = "Nouvelle série"
CHECK = "Valider"
NEXT = "Suite"
CHOICES = ["adjacents", "alternes internes", "correspondants", "opposés par le sommet"]
QUESTION = "Les deux angles marqués en rouge sont"
WELCOME = ("En cliquant sur Nouvelle série, tu lanceras une série de 10 questions "
           "à l'issue de laquelle tu obtiendras un score sur 10.")
RIGHT = "Bonne réponse"


def expected_answer(kind):
    return f'La réponse attendue était "{kind}"'


def score_text(score):
    return f"Ton score est de {score} sur 10."
