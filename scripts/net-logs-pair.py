#!/usr/bin/env python3
"""Checks that two `tamlo-sim net --log` files pair up frame by frame.

Each frame one side sends must be the other side's next `recv` (or `drop`): the same kind and
argument, and for full-state frames the same game and variant with the piles equal once seats 0
and 1 are swapped (kind 14: both copies of a card, in either table). Prints the first mismatch and exits 1, or prints the number of frames paired.
"""
import json
import sys


def events(path, name):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if json.loads(line).get("ev") == name]


def swapped(piles):
    return [1 - p if p in (0, 1) else p for p in piles]


def pair(sender, receiver):
    sent = events(sender, "send")
    with open(receiver, encoding="utf-8") as f:
        taken = [e for e in map(json.loads, f) if e.get("ev") in ("recv", "drop")]
    for i, s in enumerate(sent):
        if i >= len(taken):
            # Frames still on their way when the connection closed are not an error.
            return i, None
        t = taken[i]
        if t["kind"] != s["kind"] or (t["ev"] == "recv" and t["arg"] != s["arg"]):
            return i, f"frame {i}: sent {s} but {t}"
        if t["ev"] == "recv" and "piles" in s:
            if "piles" not in t or t["game"] != s["game"] or t["variant"] != s["variant"]:
                return i, f"frame {i}: full state sent, {t} taken"
            mine = list(zip(swapped(s["piles"]), swapped(s.get("piles2", [255] * 52))))
            theirs = list(zip(t["piles"], t.get("piles2", [255] * 52)))
            # Two copies of a card (kind 14) may swap tables when the seats swap.
            diff = [c for c in range(52) if sorted(mine[c]) != sorted(theirs[c])]
            if diff:
                return i, f"frame {i} kind {s['kind']}: piles differ at cards {diff}"
    return len(sent), None


def main():
    if len(sys.argv) != 3:
        print("usage: net-logs-pair.py SERVER.log CLIENT.log", file=sys.stderr)
        return 2
    total = 0
    for a, b in ((sys.argv[1], sys.argv[2]), (sys.argv[2], sys.argv[1])):
        count, error = pair(a, b)
        if error:
            print(f"{a} -> {b}: {error}")
            return 1
        total += count
    print(f"{total} frames paired")
    return 0


if __name__ == "__main__":
    sys.exit(main())
