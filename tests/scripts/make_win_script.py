#!/usr/bin/env python3
"""Writes an automation script that wins the seeded game of a phone in portrait (750 x 1334).

Usage: make_win_script.py DEAL < SOLUTION > win.txt
DEAL is the deck-order deal string that `dump` reports after start-up; SOLUTION is the output of
`korvella solve --deck-order DEAL`. Every play is a drag from the moved card to the card (or empty
slot) it lands on, so no play depends on where a tap would send the card.
"""
import sys

# Phone portrait, 750 x 1334, card 100 x 140.
COLUMN_X = [750 / 7 * i + 750 / 7 * 0.5 for i in range(7)]
COLUMN_Y = 978.4
TOP_Y = 1124.0
FACE_DOWN_STEP = 12.5
FACE_UP_STEP = 25.0
STOCK = (COLUMN_X[0], TOP_Y)
WASTE_TOP = (COLUMN_X[0] + 160, TOP_Y)
GRAB_ABOVE_CENTRE = 57  # inside a fanned card's visible strip, above the next card's edge


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def main():
    deal = sys.argv[1]
    stock = [deal[i:i + 2] for i in range(0, len(deal), 2)]
    columns = []
    for j in range(7):
        column = [stock.pop() for _ in range(j + 1)]
        columns.append([[code, k == j] for k, code in enumerate(column)])
    waste = []
    foundations = [[] for _ in range(4)]
    out = ["# Wins the game dealt on a phone in portrait with --seed 7 (made by make_win_script.py",
           "# from the solver's solution). Every play is a drag onto the card or slot it lands on.",
           "wait 1.5"]

    def card_pos(j, i):
        f = sum(1 for _, up in columns[j] if not up)
        d = i * FACE_DOWN_STEP if i < f else f * FACE_DOWN_STEP + (i - f) * FACE_UP_STEP
        return COLUMN_X[j], COLUMN_Y - d

    def column_target(j):
        if not columns[j]:
            return COLUMN_X[j], COLUMN_Y
        return card_pos(j, len(columns[j]) - 1)

    def drag(frm, grab_dy, to):
        x, y = frm
        out.append(f"drag {fmt(x)} {fmt(y + grab_dy)} {fmt(to[0])} {fmt(to[1] + grab_dy)}")
        out.append("wait 0.4")

    def expose(j):
        if columns[j] and not columns[j][-1][1]:
            columns[j][-1][1] = True

    for line in sys.stdin:
        words = line.split()
        if not words or words[0] in ("solvable", "draw"):
            continue
        if words == ["stock"]:
            if stock:
                waste.append(stock.pop())
            else:
                stock = list(reversed(waste))
                waste = []
            out.append(f"tap {fmt(STOCK[0])} {fmt(STOCK[1])}")
            out.append("wait 0.35")
            continue
        src, dst = words
        if dst.startswith("found"):
            to = (COLUMN_X[int(dst[5:]) + 3], TOP_Y)
        else:
            to = column_target(int(dst[3:]))
        if src == "waste":
            moved = [[waste.pop(), True]]
            drag(WASTE_TOP, 0, to)
        elif src.startswith("found"):
            k = int(src[5:])
            drag((COLUMN_X[k + 3], TOP_Y), 0, to)
            moved = [[foundations[k].pop(), True]]
        else:
            j, i = (int(v) for v in src[3:].split(":"))
            top = i == len(columns[j]) - 1
            drag(card_pos(j, i), 0 if top else GRAB_ABOVE_CENTRE, to)
            moved = columns[j][i:]
            del columns[j][i:]
            expose(j)
        if dst.startswith("col"):
            columns[int(dst[3:])].extend(moved)
        else:
            foundations[int(dst[5:])].append(moved[0][0])
    out.append("wait 1")
    out.append("dump")
    print("\n".join(out))


if __name__ == "__main__":
    main()
